// A menu entry is heard by its words, its mnemonic letter as its shortcut: "文件&F" is the entry
// 文件 with the shortcut Alt+F, not "文件F" (Qt reads a caption without its "&" only, and a letter
// written after the words is then heard as part of them). An entry whose letter is one of its
// words' own ("&File") keeps its words whole.
#pragma once

class QString;

namespace xylp {

// The words of a menu entry's caption ("文件&F" and "文件(&F)": 文件; "&File": File).
QString menuEntryWords(const QString& caption);

// Every menu entry of the program (menu bars and their menus) is told to the platform by its words.
void installMenuEntryNames();

}  // namespace xylp
