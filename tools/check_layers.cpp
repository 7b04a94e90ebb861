// Checks that the program's layers point one way:
//   app -> subsystem windows -> subsystem engines -> core -> platform
// and app -> upgrader (the workstation's start finishes or undoes an upgrade ended midway); the
// windows of the platform (platform/ui) and of the upgrade program (upgrader/ui, and its main.cpp
// that opens them) sit above the rest of their folder, which never includes them. The rest of the
// upgrader (its course, recovery, record, run copy and hand-off) stands on the engine alone: only
// its windows and its main.cpp include the platform's windows, and every file of it but those holds
// no widget, as the layers below the windows. The upgrade's start (upgrader/upgrade_start.*) reaches
// no widget through the headers it includes either.
// It reads the #include "..." lines of every source file under the given source folder and reports
// each include that reaches a layer the including file may not use, as "file:line: ...". With the
// folder of Qt Widgets' headers given, it reports as well each #include <...> of a Qt Widgets
// header in the layers that hold no widget (platform, core, the subsystem engines, the upgrader
// but its windows and main.cpp). Exit code 0
// when there is none, 1 when there are, 2 when a folder cannot be read.
//   check_layers <source folder> [<Qt Widgets header folder>]
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <set>

namespace {

// The layer a path below the source folder belongs to ("" for one the check does not know).
QString layerOf(const QString& path)
{
    const QStringList parts = path.split(u'/');
    if (parts.size() < 2) return {};
    const QString& top = parts[0];
    if (top == u"app" || top == u"button_control") return top;
    if (top == u"platform") return parts[1] == u"ui" ? QStringLiteral("platform_ui") : top;
    // (The upgrade program's main.cpp opens its window: it belongs with the window.)
    if (top == u"upgrader")
        return parts[1] == u"ui" || parts[1] == u"main.cpp" ? QStringLiteral("upgrader_ui") : top;
    if (top == u"core") return parts[1] == u"ui" ? QStringLiteral("core_ui") : QStringLiteral("core");
    // A subsystem: src/reduction, src/numbers or src/charts/<family>; windows under its ui/.
    int depth = top == u"charts" ? 2 : 1;
    if (top != u"charts" && top != u"reduction" && top != u"numbers") return {};
    if (parts.size() <= depth) return {};
    return parts[depth] == u"ui" ? QStringLiteral("windows") : QStringLiteral("engines");
}

// What each layer may include (its own layer always).
const std::map<QString, std::set<QString>>& allowed()
{
    static const std::map<QString, std::set<QString>> rules = {
        {"platform", {"platform"}},
        {"platform_ui", {"platform", "platform_ui"}},
        {"button_control", {"button_control"}},
        {"core", {"platform", "core"}},
        {"core_ui", {"platform", "platform_ui", "core", "core_ui", "button_control"}},
        {"engines", {"platform", "core", "engines"}},
        {"windows", {"platform", "platform_ui", "core", "core_ui", "engines", "windows", "button_control"}},
        {"upgrader", {"platform", "core", "upgrader"}},
        {"upgrader_ui", {"platform", "platform_ui", "core", "core_ui", "button_control", "upgrader", "upgrader_ui"}},
        {"app", {"platform", "platform_ui", "core", "core_ui", "engines", "windows", "button_control", "upgrader", "upgrader_ui",
                 "app"}},
    };
    return rules;
}

// The layers that hold no widget: they include no Qt Widgets header.
bool holdsNoWidget(const QString& layer)
{
    return layer == u"platform" || layer == u"core" || layer == u"engines" || layer == u"upgrader";
}

// Files that hold no widget and reach none either: what the upgrade's start finds and does, whose
// callers (the workstation's start, the upgrade program's main) show what it says. They include no
// Qt Widgets header, and no header of the source folder that includes or names a Qt Widgets class
// (itself or through its own includes).
bool holdsNoWidgetItself(const QString& file)
{
    return file == u"upgrader/upgrade_start.h" || file == u"upgrader/upgrade_start.cpp";
}

const QRegularExpression& quotedInclude()
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    return include;
}

const QRegularExpression& systemInclude()
{
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*<([^>]+)>)re"));
    return include;
}

bool isWidgetHeader(const QString& header, const std::set<QString>& widgetHeaders)
{
    return header.startsWith(u"QtWidgets/") || widgetHeaders.count(header);
}

// The Qt Widgets class that the header of the source folder (a path below it) includes or names (a
// class declared ahead, QWidget* in a signature), itself or through the headers it includes; empty
// when none (or when it is not there).
QString widgetHeaderReached(const QString& root, const QString& header, const std::set<QString>& widgetHeaders,
                            std::map<QString, QString>& seen)
{
    if (const auto it = seen.find(header); it != seen.end()) return it->second;
    seen[header] = QString();  // (an include cycle ends here)
    QFile f(QDir(root).filePath(header));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    static const QRegularExpression qtName(QStringLiteral(R"(\bQ[A-Z][A-Za-z]*\b)"));
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        QString reached;
        if (const auto system = systemInclude().match(line); system.hasMatch()) {
            if (isWidgetHeader(system.captured(1), widgetHeaders)) reached = system.captured(1);
        } else if (const auto quoted = quotedInclude().match(line); quoted.hasMatch()) {
            reached = widgetHeaderReached(root, quoted.captured(1), widgetHeaders, seen);
        } else if (!line.trimmed().startsWith(u"//")) {
            for (auto names = qtName.globalMatch(line); names.hasNext() && reached.isEmpty();) {
                const QString name = names.next().captured();
                if (widgetHeaders.count(name)) reached = name;
            }
        }
        if (!reached.isEmpty()) return seen[header] = reached;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: check_layers <source folder> [<Qt Widgets header folder>]\n");
        return 2;
    }
    // Qt Widgets' headers by name (<QWidget>, <qwidget.h>, <QtWidgets/QWidget>).
    std::set<QString> widgetHeaders;
    if (argc == 3) {
        const QDir widgets(QString::fromLocal8Bit(argv[2]));
        const QStringList names = widgets.entryList(QDir::Files);
        if (!widgets.exists() || names.isEmpty()) {
            std::fprintf(stderr, "check_layers: %s is no folder of headers\n", argv[2]);
            return 2;
        }
        for (const QString& name : names) widgetHeaders.insert(name);
    }
    const QString root = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    if (!QFileInfo(root).isDir()) {
        std::fprintf(stderr, "check_layers: %s is not a folder\n", argv[1]);
        return 2;
    }
    std::map<QString, QString> widgetsReached;  // by header, what widgetHeaderReached found
    int faults = 0;
    int files = 0;
    QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = QDir(root).relativeFilePath(file);
        const QString from = layerOf(rel);
        if (from.isEmpty()) continue;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "check_layers: cannot read %s\n", qPrintable(file));
            return 2;
        }
        ++files;
        QTextStream in(&f);
        int lineNo = 0;
        while (!in.atEnd()) {
            const QString line = in.readLine();
            ++lineNo;
            const bool widgetFree = holdsNoWidget(from) || holdsNoWidgetItself(rel);
            if (const auto system = systemInclude().match(line); system.hasMatch() && widgetFree) {
                const QString header = system.captured(1);
                if (isWidgetHeader(header, widgetHeaders)) {
                    std::printf("%s:%d: the %s layer, which holds no widget, includes <%s> of Qt Widgets\n", qPrintable(rel), lineNo,
                                qPrintable(from), qPrintable(header));
                    ++faults;
                }
                continue;
            }
            const auto m = quotedInclude().match(line);
            if (!m.hasMatch()) continue;
            const QString target = m.captured(1);
            if (holdsNoWidgetItself(rel)) {
                if (const QString reached = widgetHeaderReached(root, target, widgetHeaders, widgetsReached); !reached.isEmpty()) {
                    std::printf("%s:%d: %s holds no widget, but includes \"%s\", which reaches %s of Qt Widgets\n", qPrintable(rel),
                                lineNo, qPrintable(rel), qPrintable(target), qPrintable(reached));
                    ++faults;
                    continue;
                }
            }
            const QString to = layerOf(target);
            if (to.isEmpty() || allowed().at(from).count(to)) continue;
            std::printf("%s:%d: the %s layer includes \"%s\" of the %s layer\n", qPrintable(rel),
                        lineNo, qPrintable(from), qPrintable(target), qPrintable(to));
            ++faults;
        }
    }
    if (faults) {
        std::printf("%d include(s) point the wrong way\n", faults);
        return 1;
    }
    std::printf("layers point one way: %d files checked\n", files);
    return 0;
}
