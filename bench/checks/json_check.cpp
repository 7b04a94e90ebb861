// Reads a benchmark program's standard output and exits with 0 only when it is one JSON document
// as --benchmark_format=json writes it: an object with a non-empty "benchmarks" array.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

int main()
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return 2;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
        std::fprintf(stderr, "not JSON at byte %d: %s\n", error.offset, qPrintable(error.errorString()));
        return 1;
    }
    if (doc.object().value(QStringLiteral("benchmarks")).toArray().isEmpty()) {
        std::fprintf(stderr, "JSON without benchmarks\n");
        return 1;
    }
    return 0;
}
