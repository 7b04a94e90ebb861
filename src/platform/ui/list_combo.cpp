#include "platform/ui/list_combo.h"

#include <QAbstractItemModel>
#include <QEvent>

namespace xylp {

// The plain combo box keeps its own measures by the same rules: it measures its size hint again when
// the font, the style or its form changes, with AdjustToContents also when the items change, with
// AdjustToContentsOnFirstShow once more when it is first shown, after which it keeps that size; its
// minimum size hint it measures once and keeps. Only a measure of unchanged items is skipped here.

ListCombo::ListCombo(QWidget* parent) : QComboBox(parent)
{
    watchModel();
    measuredForm_ = form();
}

ListCombo::Form ListCombo::form() const
{
    return {isEditable(), hasFrame(), sizeAdjustPolicy(), minimumContentsLength(), iconSize()};
}

void ListCombo::checkForm() const
{
    if (form() == measuredForm_) return;
    hint_.reset();
    measuredForm_ = form();
}

void ListCombo::watchModel()
{
    QAbstractItemModel* m = model();
    const auto changed = [this] { itemsChanged(); };
    connect(m, &QAbstractItemModel::rowsInserted, this, changed);
    connect(m, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(m, &QAbstractItemModel::dataChanged, this, changed);
    connect(m, &QAbstractItemModel::modelReset, this, changed);
    connect(m, &QAbstractItemModel::layoutChanged, this, changed);
}

void ListCombo::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* old = this->model()) disconnect(old, nullptr, this, nullptr);
    QComboBox::setModel(model);
    watchModel();
    itemsChanged();
}

void ListCombo::itemsChanged()
{
    itemsChangedSinceHint_ = true;
    if (sizeAdjustPolicy() == AdjustToContents) hint_.reset();
}

QSize ListCombo::sizeHint() const
{
    checkForm();
    if (!hint_) {
        hint_ = QComboBox::sizeHint();
        itemsChangedSinceHint_ = false;
    }
    return *hint_;
}

QSize ListCombo::minimumSizeHint() const
{
    if (!minimumHint_) {
        checkForm();
        // Without a minimum length the plain combo box works its minimum out as its size hint.
        if (minimumContentsLength() == 0 && hint_ && !itemsChangedSinceHint_)
            minimumHint_ = hint_;
        else
            minimumHint_ = QComboBox::minimumSizeHint();
    }
    return *minimumHint_;
}

void ListCombo::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) hint_.reset();
    QComboBox::changeEvent(event);
}

void ListCombo::showEvent(QShowEvent* event)
{
    if (!shown_ && sizeAdjustPolicy() == AdjustToContentsOnFirstShow && itemsChangedSinceHint_) hint_.reset();
    shown_ = true;
    QComboBox::showEvent(event);
}

}  // namespace xylp
