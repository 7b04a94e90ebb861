// Everything the windows of one running program share: the draw table and its analysis window,
// the game parameters, the version text, parameter rows, the formula state, the ticket file,
// chart scratch values and the per-draw arrays of the per-number windows. One instance per running
// program, handed to the windows that use it; each test builds its own.
#pragma once

#include "core/conventions.h"
#include "core/draw_table.h"
#include "platform/settings_store.h"
#include "xylp_version.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace xylp {

inline const QString kProductTitle = QStringLiteral("星渊罗盘双色球版");
// The title of the upgrade program's window; its lock (one upgrade of a folder at a time) is known
// by it, and a start of the workstation that finds it held knows an upgrade is under way.
inline const QString kUpgradeProgramTitle = QStringLiteral("星渊罗盘双色球版升级程序");
inline const QString kSettingsApp = QStringLiteral("xylp_ssq");
inline const QString kSettingsSection = QStringLiteral("CfgRoot");

// A two-dimensional array of optional numbers, rows 0..rows-1 by columns 0..cols-1; out-of-range
// reads give the empty value and out-of-range writes are dropped.
class OptGrid {
public:
    void allocate(int rows, int cols)
    {
        rows_ = rows < 0 ? 0 : rows;
        cols_ = cols < 0 ? 0 : cols;
        cells_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), OptNum());
    }
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    OptNum at(int r, int c) const { return inside(r, c) ? cells_[index(r, c)] : OptNum(); }
    void set(int r, int c, OptNum v)
    {
        if (inside(r, c)) cells_[index(r, c)] = v;
    }
    bool inside(int r, int c) const { return r >= 0 && r < rows_ && c >= 0 && c < cols_; }

private:
    size_t index(int r, int c) const { return static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c); }
    int rows_ = 0, cols_ = 0;
    std::vector<OptNum> cells_;
};

struct SharedState {
    // Where the program lives: data/, MATRIX/, picture/, temp/, tzh/, pf/, ycsz/ are below it.
    QString program_folder;
    // Password of the parameter databases (a setting; never logged or shown).
    QString db_password;
    // The per-user settings store (tests point it at a temporary folder).
    SettingsStore settings;

    // Version: major.minor.revision Build:<build number> (xylp_version.h, made by the build).
    int version_major = XYLP_VERSION_MAJOR, version_minor = XYLP_VERSION_MINOR, version_revision = XYLP_VERSION_REVISION;
    QString version_text = QStringLiteral(XYLP_VERSION_TEXT);

    // The draw history and the analysis window.
    DrawTable draw_table;  // value(f, d) is the numeric table, text(f, d) its text twin
    int draw_count = 0;
    int first_draw_index = 0;
    int last_draw_index = 0;
    // What the last load of the draw file found wrong with it, for the start to tell once: why it
    // gives no history, or the first line whose draw number falls; "" when nothing.
    QString draw_file_problem;

    // Game parameters, set by every load.
    int number_space_size = 33;
    int numbers_per_draw = 6;
    int special_numbers_per_draw = 1;
    int main_first_number = 1, main_last_number = 33;
    int special_first_number = 1, special_last_number = 16;

    // Draw number text: start (1-based) and length used by the plan procedures.
    int draw_no_mid_start = 1, draw_no_mid_len = 7;

    // Parameter rows of the per-number windows (element 0 unused).
    std::array<double, 10> score_weights{};
    std::array<double, 4> rsi_periods{};
    std::array<double, 4> kdj_params{};
    std::array<double, 11> fnc_params_row4{};
    std::vector<OptNum> shape_forecast;  // 1..11

    // Formula state.
    int current_draw_index = 0;
    QStringList random_formula_list;  // slots 1..N (index 0 unused)
    int random_formula_count = 0;
    QStringList formula_library;      // lines of MATRIX/lib.gif
    int Gs_Gs = 0;
    QString lottery_type_name;
    ProgramRandom random;

    // Ticket file of the reduction engine: the current file (src/reduction/ticket_file.h), its
    // record count, and ticket_file_no counting its replacements.
    int ticket_file_no = 0;
    long long ticket_count = 0;
    QString ticket_file_path;
    long long prize_check_ticket_count = 0;  // the count the prize check reads

    // Chart state shared by several chart windows.
    std::vector<QString> draw_number_strings;  // per draw index: six reds as "NN " each
    int range_span = 0;
    double chart_x_cursor = 0, chart_y_current = 0, chart_y_next = 0;
    double chart_max_value = 0, chart_min_value = 0;
    int chart_window = 0;
    int chart_x_step = 3;
    int position_column = 1;
    double kline_accumulator = 0;
    int shape_count_1 = 0;

    // Per number 1..33: the number when it is killed, empty otherwise (index 0 unused).
    std::array<OptNum, 34> kill_list{};
    // Per number: draws since it was last drawn.
    std::array<OptNum, 34> current_omission{};
    // Per number: the score of the scoring rules, higher is better (index 0 unused).
    std::array<OptNum, 34> number_scores{};

    // Per-draw arrays of the per-number windows, allocated empty by every load.
    std::array<OptGrid, 10> shape_marks;           // [1..9]: numbers 0..S by draws 0..D
    std::array<std::vector<OptNum>, 10> shape_next_hits;  // [1..9]: draws 0..D
    std::array<std::vector<QString>, 10> shape_numbers;   // [1..9]: draws 0..D
    OptGrid number_at_rank;                        // draws 0..D by ranks 0..S
    std::vector<OptNum> number_flags;              // numbers 0..S

    // The balls of a draw, the one way the program reads them for counting, indexing or drawing:
    // field 1..6 a red, 7 the blue. A ball is a whole number in 1..33 (red) or 1..16 (blue);
    // anything else a hand-edited draw file may hold (0, 34, -5, 17 for a blue, a fraction), an
    // empty field, another field and a draw outside the table read as 0, the empty value, which is
    // never a ball: callers skip 0. The file's own text stays in draw_table.text for display.
    static constexpr int kRedLast = 33, kBlueLast = 16;
    int ball(int field, int draw) const;
    int red(int draw, int position) const { return position >= 1 && position <= 6 ? ball(position, draw) : 0; }
    int blue(int draw) const { return ball(7, draw); }
    QString drawNumberText(int draw) const { return draw_table.text(0, draw); }
    // Whether every red of the draw is a ball: a figure made from the reds (a sum, an AC value, a
    // span, a class count) is empty for a draw where this is false.
    bool redsReadable(int draw) const;

    // The draw numbers of the draws first..last (none when last < first), oldest or newest first.
    QStringList drawNumberTexts(int first, int last, bool newestFirst) const
    {
        QStringList out;
        for (int i = 0; i <= last - first; ++i) out << drawNumberText(newestFirst ? last - i : first + i);
        return out;
    }
    QString dataFolder() const { return program_folder + QStringLiteral("/data"); }
    QString path(const QString& relative) const { return program_folder + u'/' + relative; }
};

// The forms a draw's balls are written in, the reds in field order and then the blue:
enum class BallsText {
    FileLine,      // "01 02 03 04 05 06 07": the draw file's line after the draw number
    ListPlusBlue,  // "01 02 03 04 05 06  + 07": the data window's list
    PlanList,      // "01,02,03,04,05,06-07": the plan area's draw list and plan files
    PlusBlue,      // "01 02 03 04 05 06 + 07": the workbench back-test grid
    Reds,          // "01 02 03 04 05 06 ": the chart windows' data lists (fields the line lacks left out)
    RedsPlusBlue,  // "01 02 03 04 05 06 +07 ": the sum window's data list (likewise)
    Plain,         // "1 2 3 4 5 6+7": the red K-line read-out
    FirstFiveReds, // "1 2 3 4 5 ": the hologram's point list
};
// The balls as the draw file gives them, whole numbers as they stand (a hand-edited 34, -5 or a
// letter's 0 included): this echoes the file and is never read back to count.
QString drawBallsText(const SharedState& s, int draw, BallsText form);

}  // namespace xylp
