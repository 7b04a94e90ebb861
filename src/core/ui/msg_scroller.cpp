#include "core/ui/msg_scroller.h"

#include "core/conventions.h"
#include "core/vendor.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QTextLayout>
#include <QTimer>
#include <cmath>
#include <limits>

namespace xylp {

namespace {
constexpr int kDesignedInterval = 180;
constexpr int kDefaultSpeed = 50;
// How long a line of a message rests whole at the top of the box.
constexpr int kRestMs = 4000;

// The text broken into lines that each fit `width` pixels in `font`: at word boundaries where it
// has them, anywhere in a run too long for a line.
QStringList fittingLines(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (paragraph.isEmpty()) lines << QString();
    }
    return lines;
}


// Where a line of text in `font` reaches above and below its baseline, in whole pixels, for the
// letters and the Chinese characters the messages hold. A face without Chinese characters (宋体
// where it is not installed) borrows them from another face, whose line may be taller than the
// font's own metrics say.
std::pair<int, int> lineExtent(const QFont& font)
{
    QTextLayout layout(QStringLiteral("Agjy国，"), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e6);
    layout.endLayout();
    const QFontMetrics metrics(font);
    return {std::max(metrics.ascent(), int(std::ceil(line.ascent()))),
            std::max(metrics.descent(), int(std::ceil(line.descent())))};
}

// The properties are 16-bit integers.
int clampShort(int v)
{
    return std::clamp(v, int(std::numeric_limits<qint16>::min()), int(std::numeric_limits<qint16>::max()));
}
}  // namespace

// The label: the current message's lines, each drawn in a place of the box's line height, with
// its baseline where the tallest glyphs of the font stand whole.
class MsgScroller::Lines : public QLabel {
public:
    using QLabel::QLabel;
    int step = 0;
    int ascent = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(foregroundRole()));
        const QStringList lines = text().split(u'\n');
        for (int k = 0; k < int(lines.size()); ++k) p.drawText(QPoint(0, k * step + ascent), lines[k]);
    }
};

MsgScroller::MsgScroller(QWidget* parent)
    : QFrame(parent), label_(new Lines(this)), timer_(new QTimer(this))
{
    label_->setObjectName(QStringLiteral("Label1"));
    // The box breaks its messages into lines itself (fittingLines).
    label_->setWordWrap(false);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setAutoFillBackground(true);
    // A click on the label is a click on the box.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(kDesignedInterval);
    connect(timer_, &QTimer::timeout, this, &MsgScroller::Timer1_Timer);
    setAutoFillBackground(true);
    // Own colours, whatever the host's roles (a toolbar paints its children as buttons).
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(label_)}) {
        w->setBackgroundRole(QPalette::Window);
        w->setForegroundRole(QPalette::WindowText);
    }
    setFrameStyle(QFrame::NoFrame);
    vendorAddress_ = kDefaultVendorAddress;
    paintColours();
    measureLines();
    placeLabel();
}

void MsgScroller::measureLines()
{
    const auto [ascent, descent] = lineExtent(label_->font());
    lineHeight_ = ascent + descent;
    label_->step = lineHeight_;
    label_->ascent = ascent;
}

void MsgScroller::paintColours()
{
    const QPalette system = QApplication::palette();
    QPalette p = label_->palette();
    p.setColor(QPalette::Window, backColor_.toColor(system));
    p.setColor(QPalette::WindowText, foreColor_.toColor(system));
    label_->setPalette(p);
    QPalette own = palette();
    own.setColor(QPalette::Window, backColor_.toColor(system));
    setPalette(own);
}

void MsgScroller::setBackColor(OleColor colour)
{
    backColor_ = colour;
    paintColours();
    emit propertyChanged(QStringLiteral("BackColor"));
}

void MsgScroller::setForeColor(OleColor colour)
{
    foreColor_ = colour;
    paintColours();
    emit propertyChanged(QStringLiteral("ForeColor"));
}

void MsgScroller::setEnabledProperty(bool value)
{
    enabled_ = value;
    emit propertyChanged(QStringLiteral("Enabled"));
}

QFont MsgScroller::Font() const { return label_->font(); }

void MsgScroller::setFontProperty(const QFont& font)
{
    label_->setFont(font);
    measureLines();
    emit propertyChanged(QStringLiteral("Font"));
}

void MsgScroller::setScrollSpeed(int twips)
{
    scrollSpeed_ = clampShort(twips);
    emit propertyChanged(QStringLiteral("ScrollSpeed"));
}

void MsgScroller::setScrollInterval(int ms)
{
    scrollInterval_ = clampShort(ms);
    timer_->setInterval(std::max(scrollInterval_, 0));
    emit propertyChanged(QStringLiteral("ScrollInterval"));
}

void MsgScroller::setBorder(int style)
{
    border_ = style;
    setFrameStyle(style == 0 ? QFrame::NoFrame : (QFrame::Box | QFrame::Plain));
    placeLabel();
    emit propertyChanged(QStringLiteral("Border"));
}

bool MsgScroller::isRunning() const { return timer_->isActive(); }
int MsgScroller::timerInterval() const { return timer_->interval(); }
QString MsgScroller::shownText() const { return label_->text(); }

QStringList MsgScroller::shownLines() const { return lines_; }

QString MsgScroller::messageText(int index) const
{
    if (index < 1 || index > messageCount())
        return {};
    return messages_[size_t(index - 1)].second;
}

QString MsgScroller::messageByKey(const QString& key) const
{
    const int i = indexOfKey(key);
    return i < 0 ? QString() : messages_[size_t(i)].second;
}

int MsgScroller::indexOfKey(const QString& key) const
{
    for (size_t i = 0; i < messages_.size(); ++i)
        if (messages_[i].first == key)
            return int(i);
    return -1;
}

bool MsgScroller::Add_Message(QString& msgtext, QString& msgkey)
{
    if (msgtext.isEmpty() || msgkey.isEmpty()) {
        msgtext = marqueeDefaultLine(vendorAddress_);
        msgkey = QStringLiteral("2");
        if (indexOfKey(msgkey) < 0)
            messages_.emplace_back(msgkey, msgtext);
        return false;
    }
    if (indexOfKey(msgkey) >= 0)
        return false;
    messages_.emplace_back(msgkey, msgtext);
    return true;
}

bool MsgScroller::Remove_Message(const QString& msgkey)
{
    label_->clear();
    lines_.clear();
    const int i = indexOfKey(msgkey);
    if (msgkey.isEmpty() || i < 0)
        return false;
    messages_.erase(messages_.begin() + i);
    return true;
}

void MsgScroller::Scroll()
{
    if (timer_->isActive()) {
        timer_->stop();
        paused_ = true;
        return;
    }
    paused_ = false;
    if (messages_.empty())
        return;
    if (current_ < 1 || current_ > messageCount())
        current_ = 1;
    showCurrent();
    timer_->start();
}

void MsgScroller::Timer1_Timer()
{
    if (paused_) {
        timer_->stop();
        return;
    }
    if (resting_ > 0) {
        --resting_;
        return;
    }
    const int before = labelTop_;
    labelTop_ -= scrollSpeed_;
    // A line coming to the top of the box stops there and rests, standing whole.
    for (int k = 0; k < int(lines_.size()); ++k) {
        const int top = -pixelsToTwips(k * lineHeight());
        if (before > top && labelTop_ <= top) {
            labelTop_ = top;
            resting_ = std::max(1, kRestMs / std::max(timer_->interval(), 1));
            break;
        }
    }
    if (labelTop_ < -messageHeight_) {
        if (messages_.empty()) {
            placeLabel();
            return;
        }
        current_ = current_ >= messageCount() || current_ < 1 ? 1 : current_ + 1;
        showCurrent();
        labelTop_ = innerHeightTwips();
    }
    placeLabel();
}

void MsgScroller::showCurrent()
{
    const QString text = messageText(current_);
    lines_ = text.isEmpty() ? QStringList() : fittingLines(text, label_->font(), std::max(contentsRect().width(), 1));
    label_->setText(lines_.join(u'\n'));
    placeLabel();
    messageHeight_ = pixelsToTwips(label_->height());
}

int MsgScroller::innerHeightTwips() const { return pixelsToTwips(contentsRect().height()); }

void MsgScroller::placeLabel()
{
    const QRect inner = contentsRect();
    const int width = std::max(inner.width(), 1);
    // One line height per line, so that each line has its own place in the box.
    const int height = label_->text().isEmpty() ? 0 : int(lines_.size()) * lineHeight();
    label_->setGeometry(inner.left(), inner.top() + twipsToPixels(labelTop_), width, height);
}

void MsgScroller::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    labelTop_ = 0;
    resting_ = 0;
    // The lines break anew for the new width.
    if (!label_->text().isEmpty()) showCurrent();
    else placeLabel();
}

void MsgScroller::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (paused_) {
        paused_ = false;
        timer_->start();
    } else {
        paused_ = true;
    }
}

void MsgScroller::ReadProperties(const PropertyBag& bag)
{
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    backColor_ = OleColor(bag.readProperty(QStringLiteral("BackColor"), OleColor::kButtonFace).toUInt());
    foreColor_ = OleColor(bag.readProperty(QStringLiteral("ForeColor"), kButtonText).toUInt());
    paintColours();
    enabled_ = bag.readProperty(QStringLiteral("Enabled"), false).toBool();
    label_->setFont(bag.readProperty(QStringLiteral("Font"), ambient).value<QFont>());
    measureLines();
    scrollSpeed_ = clampShort(bag.readProperty(QStringLiteral("ScrollSpeed"), kDefaultSpeed).toInt());
    // The interval is kept but the timer runs at its designed rate until the property is written.
    scrollInterval_ = clampShort(bag.readProperty(QStringLiteral("ScrollInterval"), kDesignedInterval).toInt());
    border_ = bag.readProperty(QStringLiteral("Border"), 0).toInt();
    setFrameStyle(border_ == 0 ? QFrame::NoFrame : (QFrame::Box | QFrame::Plain));
    label_->clear();
    lines_.clear();
    placeLabel();
}

PropertyBag MsgScroller::WriteProperties() const
{
    const QFont ambient = parentWidget() ? parentWidget()->font() : QApplication::font();
    PropertyBag bag;
    // The label's and the box's background, both under "BackColor"; they are always the same.
    bag.writeProperty(QStringLiteral("BackColor"), backColor_.value(), OleColor::kButtonFace);
    bag.writeProperty(QStringLiteral("BackColor"), backColor_.value(), OleColor::kButtonFace);
    bag.writeProperty(QStringLiteral("ForeColor"), foreColor_.value(), kButtonText);
    bag.writeProperty(QStringLiteral("Enabled"), enabled_, false);
    bag.writeProperty(QStringLiteral("Font"), Font(), ambient);
    bag.writeProperty(QStringLiteral("ScrollSpeed"), scrollSpeed_, kDefaultSpeed);
    bag.writeProperty(QStringLiteral("ScrollInterval"), scrollInterval_, kDesignedInterval);
    bag.writeProperty(QStringLiteral("Border"), border_, 0);
    return bag;
}

}  // namespace xylp
