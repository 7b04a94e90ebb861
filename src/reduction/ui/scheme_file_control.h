// The reduction window's scheme files: "保存方案" writes the held controls' values into a *.flt
// file, "导入方案" checks a file's layout and sets the controls from it in file order, each through
// its ordinary value, so the window reacts as on a click (pad counters, frame captions, the
// hot/warm/cold classes); a control whose value does not change raises nothing. Both use the
// window's one file dialog and its last name.
#pragma once

#include "reduction/scheme_file.h"

#include <QObject>

namespace xylp {

class Form33;

class SchemeFileControl : public QObject {
public:
    explicit SchemeFileControl(Form33& window);

    // The values of the held controls as the window shows them (a control the window lacks
    // reads unticked and empty).
    SchemeControls controls() const;
    void apply(const std::vector<SchemeChange>& changes);

    void save();  // 保存方案
    void load();  // 导入方案

private:
    bool holds(const SchemeChange& change) const;

    Form33& window_;
};

}  // namespace xylp
