/*
 * Lists combinations by their ranks and passes the same ranks on to a text file or to the
 * reduction window. The ranks live in the list model: setEntries replaces them, the view asks for
 * the text of a row when it needs it, and both buttons read that vector, so what goes out matches
 * the list. The hand-over needs an opener set beforehand that supplies the reduction window.
 */
#include "reduction/ui/hologram_info_window.h"

#include "platform/text_file.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/named_widget.h"
#include "platform/ui/shell.h"
#include "reduction/hologram.h"
#include "reduction/ui/reduction_window.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace xylp {

// The entries of the list, made from the ranks when shown.
class HologramEntryModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // A flat list: a valid parent is an entry, and entries have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(ranks.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || size_t(index.row()) >= ranks.size()) return {};
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return hologramEntryText(ranks[size_t(index.row())]);
        return {};
    }
    // The vector may change only between the two reset calls; they make attached views drop their
    // old indexes and read the row count again.
    void replace(std::vector<std::int32_t> r)
    {
        beginResetModel();
        ranks = std::move(r);
        endResetModel();
    }
    std::vector<std::int32_t> ranks;
};

FrmInfo::FrmInfo(SharedState& state, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint), state_(state)
{
    setObjectName(QStringLiteral("FrmInfo"));
    setWindowTitle(QStringLiteral("信息"));
    auto* root = new QVBoxLayout(this);
    // The list's width follows the window's (resizeEvent); it must not widen the window in turn.
    root->setSizeConstraint(QLayout::SetNoConstraint);
    model_ = new HologramEntryModel(this);
    List1 = named(new QListView, QStringLiteral("List1"));
    List1->setModel(model_);
    // With equal heights the view need not measure each row, which would build the text of every
    // entry in a long list.
    List1->setUniformItemSizes(true);
    List1->setAccessibleName(QStringLiteral("选中注号"));  // the tickets counted by 共 n 注 under it
    root->addWidget(List1, 1, Qt::AlignLeft);
    Label1 = named(new QLabel(QStringLiteral("共 0 注")), QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: rgb(255,0,0)"));
    root->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    auto* exportButton = named(new QPushButton(QStringLiteral("导出")), QStringLiteral("导出"));
    auto* reduce = named(new QPushButton(QStringLiteral("缩水")), QStringLiteral("缩水"));
    buttons->addWidget(exportButton);
    buttons->addWidget(reduce);
    root->addLayout(buttons);
    connect(exportButton, &QPushButton::clicked, this, &FrmInfo::export_list_text);
    connect(reduce, &QPushButton::clicked, this, &FrmInfo::send_list_to_reduction);
    resize(300, 420);
}

void FrmInfo::setEntries(std::vector<std::int32_t> ranks)
{
    model_->replace(std::move(ranks));
    // The count comes from the model because the parameter has been moved from by now.
    Label1->setText(QStringLiteral("共 %1 注").arg(model_->ranks.size()));
}

const std::vector<std::int32_t>& FrmInfo::entries() const { return model_->ranks; }

QString FrmInfo::exportPath() const { return state_.path(QStringLiteral("Temp_data.txt")); }

void FrmInfo::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The subtraction would go below zero in a very narrow window, so the width is held at 0 or
    // more.
    if (!isMinimized()) List1->setFixedWidth(std::max(0, width() - twipsToPixels(300)));
}

void FrmInfo::export_list_text()
{
    const QString path = exportPath();
    TextFileWriter out;
    QString error;
    // The first step to fail, be it opening, writing out or showing the file, fills the error and
    // leads to the box below; success returns before it.
    if (out.open(path, &error)) {
        for (std::int32_t rank : model_->ranks) out.writeLine(hologramEntryText(rank));
        if (out.commit(&error) && Shell::open(path, &error)) return;
    }
    MsgBox::show(this, error, MsgBox::Buttons::Ok, MsgBox::Icon::Warning, windowTitle());
}

void FrmInfo::send_list_to_reduction()
{
    Form33* reduction = reductionOpener_ ? reductionOpener_() : nullptr;
    // The window is fetched before any ticket is replaced, so without an opener or a window the
    // current tickets stay as they are.
    if (!reduction) return;
    QString error;
    if (!replaceTicketsWithCombinations(state_, model_->ranks, &error)) {
        MsgBox::show(this, error, MsgBox::Buttons::Ok, MsgBox::Icon::Warning, windowTitle());
        return;
    }
    reduction->showFirstPage();
}

}  // namespace xylp
