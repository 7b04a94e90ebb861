// The main window's toolbar buttons that show one chart or analysis window each: a click makes the
// window and shows it under its name and caption, a second click shows the same instance.
#include "charts/attributes1/ui/ac_value_window.h"
#include "charts/attributes1/ui/big_small_window.h"
#include "charts/attributes1/ui/blue_zone_window.h"
#include "charts/attributes1/ui/cold_warm_hot_window.h"
#include "charts/attributes1/ui/neighbour_distance_window.h"
#include "charts/attributes1/ui/odd_even_window.h"
#include "charts/attributes1/ui/prime_composite_window.h"
#include "charts/attributes1/ui/red_zone_window.h"
#include "charts/attributes1/ui/zone_window.h"
#include "charts/attributes2/ui/omission_window.h"
#include "charts/attributes2/ui/remainder_window.h"
#include "charts/distribution/ui/blue_distribution_window.h"
#include "charts/distribution/ui/number_distribution_window.h"
#include "charts/distribution/ui/same_last_digit_window.h"
#include "core/main_window_fixture.h"
#include "numbers/ui/generate_restrain_window.h"
#include "numbers/ui/scoring_window.h"

#include <QAbstractButton>

namespace xylp::test {
namespace {

// Wraps the cast in a plain function, so that rows for different window classes can hold their
// check in one pointer type. A null widget or one of another class gives false.
template <class W>
bool isA(QWidget* w)
{
    return qobject_cast<W*>(w) != nullptr;
}

// Each row goes through the same steps: find the button by its command text, click it, look the
// window up by name, compare it, then click again. Nothing closes a window between rows, so later
// buttons are clicked while the earlier windows still exist.
TEST_F(MainWindowTest, EachToolbarButtonOpensItsWindowOnce)
{
    load();
    const struct {
        const char* command;
        const char* window;
        // Compared with startsWith, so a row ending in 第 leaves whatever the title shows after it
        // unchecked.
        const char* caption;  // how the caption starts
        bool (*isWindowClass)(QWidget*);
    } buttons[] = {
        {"奇偶分析", "Form18", "奇偶分析--第", &isA<Form18>},
        {"质数", "Form10", "质合分析--第", &isA<Form10>},
        {"大小号分析", "Form26", "大小号分析--第", &isA<Form26>},
        {"区间分析", "Form9", "区间分析--第", &isA<Form9>},
        {"冷热分析", "Form23", "冷温热", &isA<Form23>},
        {"位差走势", "Form28", "号距走势--第", &isA<Form28>},
        {"蓝球六区间", "form14", "蓝球八区间", &isA<form14>},
        {"红球11区间", "Form34", "双色球11区间红球走势图", &isA<Form34>},
        {"AC值分析", "Form6", "AC值分析--第", &isA<Form6>},
        {"蓝球分布图", "Form11", "蓝球号码分布图--第", &isA<Form11>},
        {"点状图", "Form27", "号码分布图--第", &isA<Form27>},
        {"同尾分析", "Form24", "尾数分析--第", &isA<Form24>},
        {"周期分析", "form4", "遗漏分析--第", &isA<form4>},
        {"余数分析", "Form17", "余数走势图--第", &isA<Form17>},
        {"罗盘生克", "Form5", "罗盘生克", &isA<Form5>},
        {"罗盘评级", "Form7", "罗盘评分--第", &isA<Form7>},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.command);
        QAbstractButton* button = form->commandButton(QString::fromUtf8(b.command));
        // Stops the whole test, not just this row, because the lines below use the pointer.
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->isEnabled());
        EXPECT_EQ(button->toolTip(), QString());
        button->click();
        QWidget* w = form->windows().find(QString::fromUtf8(b.window));
        ASSERT_TRUE(w);
        EXPECT_TRUE(b.isWindowClass(w));
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->objectName(), QString::fromUtf8(b.window));
        EXPECT_TRUE(w->windowTitle().startsWith(QString::fromUtf8(b.caption))) << w->windowTitle().toStdString();
        button->click();
        // Compares addresses: a second window made under the same name while the first one lives
        // would differ from w.
        EXPECT_EQ(form->windows().find(QString::fromUtf8(b.window)), w);
    }
}

}  // namespace
}  // namespace xylp::test
