// Writes the shipped sample draw history: draws that follow the game's rules (six distinct reds of
// 1..33 in ascending order, one blue of 1..16), about 153 draws a year, draw numbers year + three
// digits, from a fixed seed so the file is the same at every run.
//   make_sample_draws <output file> [first year] [last year]
//   make_sample_draws --help
#include "platform/text_file.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    static const char usage[] = "usage: make_sample_draws <output file> [first year] [last year]\n";
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--help" || first == "-h") {
        std::fputs(usage, stdout);
        return 0;
    }
    // An option it does not know is no file name (a file "-x" is written as ./-x).
    if (argc < 2 || argc > 4 || first.empty() || first[0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    const int firstYear = argc > 2 ? std::atoi(argv[2]) : 2003;
    const int lastYear = argc > 3 ? std::atoi(argv[3]) : 2026;
    std::mt19937 gen(20121101u);
    QStringList lines;
    for (int year = firstYear; year <= lastYear; ++year) {
        const int drawsThisYear = 151 + int(gen() % 5);  // 151..155, about 153
        for (int no = 1; no <= drawsThisYear; ++no) {
            std::vector<int> balls(33);
            for (int k = 0; k < 33; ++k) balls[k] = k + 1;
            for (int k = 0; k < 6; ++k) std::swap(balls[k], balls[k + int(gen() % (33 - k))]);
            std::sort(balls.begin(), balls.begin() + 6);
            QString line = QStringLiteral("%1%2").arg(year).arg(no, 3, 10, QLatin1Char('0'));
            for (int k = 0; k < 6; ++k) line += QStringLiteral(" %1").arg(balls[k], 2, 10, QLatin1Char('0'));
            line += QStringLiteral(" %1").arg(int(gen() % 16) + 1, 2, 10, QLatin1Char('0'));
            lines << line;
        }
    }
    QString error;
    if (!xylp::TextFile::writeLines(QString::fromLocal8Bit(argv[1]), lines, &error)) {
        std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%lld draws written\n", static_cast<long long>(lines.size()));
    return 0;
}
