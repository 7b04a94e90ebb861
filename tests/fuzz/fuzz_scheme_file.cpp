// Fuzz target: any file read as a condition scheme. Reading must not crash; a refused file yields
// a line at fault within 1..188 and no change; an accepted one yields changes only of held
// controls, and the scheme written from any values is accepted again.
#include "platform/text_file.h"
#include "reduction/scheme_file.h"

#include <QSet>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QSet<QString> held = [] {
        const xylp::SchemeControlNames& n = xylp::schemeControlNames();
        QSet<QString> all;
        for (const QStringList* list : {&n.checks, &n.options, &n.texts})
            for (const QString& name : *list) all.insert(name);
        return all;
    }();
    const QStringList lines = xylp::TextFile::splitLines(
        xylp::TextFile::decode(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size))));
    const xylp::SchemeReading r = xylp::readSchemeLines(lines);
    if (r.faultLine != 0) {
        if (r.faultLine < 1 || r.faultLine > xylp::kSchemeLines || !r.changes.empty()) std::abort();
        return 0;
    }
    if (lines.size() < xylp::kSchemeLines) std::abort();
    xylp::SchemeControls values;
    for (const xylp::SchemeChange& c : r.changes) {
        if (c.kind == xylp::SchemeChange::Kind::PadTab) {
            if (c.tab != 0 && c.tab != 1) std::abort();
            values.padTab = c.tab;
            continue;
        }
        if (!held.contains(c.control)) std::abort();
        if (c.kind == xylp::SchemeChange::Kind::Text) values.texts[c.control] = c.text;
        else values.on[c.control] = c.on;
    }
    const QStringList written = xylp::schemeLines(values);
    if (written.size() != xylp::kSchemeLines || xylp::readSchemeLines(written).faultLine != 0) std::abort();
    return 0;
}
