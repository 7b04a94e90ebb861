// The application font of the programs: their captions are Chinese.
#pragma once

class QApplication;

namespace xylp {

// On Windows the system's own face comes first, then the Chinese UI faces of Windows (Microsoft
// YaHei, SimSun) and the Noto CJK face, so no caption falls back to a face without the characters.
// Elsewhere the desktop's font configuration already chooses a Chinese face; nothing changes.
void installChineseFont(QApplication& app);

}  // namespace xylp
