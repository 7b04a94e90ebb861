// ListCombo: the sizes of a plain combo box with the same items, measured once, and measured anew
// when the items, the font or the form change.
#include "platform/ui/list_combo.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QStringListModel>
#include <gtest/gtest.h>
#include <functional>

namespace xylp::test {
namespace {

// Counts the texts a combo box reads from its items.
class CountingModel : public QStringListModel {
public:
    using QStringListModel::QStringListModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole) ++reads;
        return QStringListModel::data(index, role);
    }
    mutable int reads = 0;
};

QStringList drawNumbers(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i) out << QString::number(2003001 + i);
    return out;
}

struct Step {
    const char* name;
    std::function<void(QComboBox&)> change;
};

TEST(ListCombo, SizesAreThoseOfAPlainComboBoxThroughChanges)
{
    const Step steps[] = {
        {"shown", [](QComboBox&) {}},
        {"a wider item", [](QComboBox& c) { c.addItem(QStringLiteral("2003001 一二三四五六")); }},
        {"items replaced", [](QComboBox& c) { c.clear(); c.addItems({QStringLiteral("1"), QStringLiteral("22")}); }},
        {"bigger font", [](QComboBox& c) { QFont f = c.font(); f.setPointSize(f.pointSize() + 6); c.setFont(f); }},
        {"editable", [](QComboBox& c) { c.setEditable(true); }},
        {"adjusted to contents", [](QComboBox& c) { c.setSizeAdjustPolicy(QComboBox::AdjustToContents); c.addItem(QStringLiteral("一二三四五六七八九十")); }},
        {"minimum length", [](QComboBox& c) { c.setMinimumContentsLength(12); }},
    };
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    QComboBox* plain = new QComboBox;
    QComboBox* list = new ListCombo;
    for (QComboBox* c : {plain, list}) {
        c->addItems(drawNumbers(50));
        row->addWidget(c);
    }
    row->addStretch();
    window.show();
    QApplication::processEvents();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(*plain);
        step.change(*list);
        QApplication::processEvents();
        EXPECT_EQ(list->sizeHint(), plain->sizeHint());
        EXPECT_EQ(list->minimumSizeHint(), plain->minimumSizeHint());
        EXPECT_EQ(list->width(), plain->width());
    }
}

TEST(ListCombo, MeasuresItsItemsOnceWhenAWindowOpens)
{
    // A plain combo box reads every item three times here (size hint, minimum, first show).
    const QStringList items = drawNumbers(500);
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* c = new ListCombo;
    auto* model = new CountingModel(items, c);
    c->setModel(model);
    row->addWidget(c);
    model->reads = 0;
    window.show();
    QApplication::processEvents();
    EXPECT_LE(model->reads, items.size() + 10);
    EXPECT_EQ(c->sizeHint(), c->minimumSizeHint());
}

}  // namespace
}  // namespace xylp::test
