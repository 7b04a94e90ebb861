// ListCombo: a QComboBox for long lists (every draw of the history). A plain combo box measures the
// text of every item for its size hint, again for its minimum size hint and once more when it is
// first shown: three passes over thousands of texts each time a window opens. This one keeps the
// first measure while nothing it depends on has changed (the items, the font, the style, the form),
// so its sizes are those of a plain combo box with the same items, measured once.
#pragma once

#include <QComboBox>
#include <QSize>
#include <optional>

namespace xylp {

class ListCombo : public QComboBox {
public:
    explicit ListCombo(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setModel(QAbstractItemModel* model) override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // What the measure depends on besides the items.
    struct Form {
        bool editable = false;
        bool frame = true;
        SizeAdjustPolicy policy = AdjustToContentsOnFirstShow;
        int minimumContentsLength = 0;
        QSize iconSize;
        bool operator==(const Form&) const = default;
    };
    Form form() const;
    void watchModel();
    void itemsChanged();
    void checkForm() const;  // forgets the measures when the form changed since they were taken

    mutable std::optional<QSize> hint_;
    mutable std::optional<QSize> minimumHint_;
    mutable bool itemsChangedSinceHint_ = false;
    mutable Form measuredForm_;
    bool shown_ = false;
};

}  // namespace xylp
