// The marquee: keyed text messages scroll upwards one after another, in a cycle, until the user
// clicks the box; a second click resumes. Distances are in twips, as the stored design keeps them.
// A message is broken into lines that fit the box's width, and each line that comes to the top of
// the box rests there a while, standing whole, before it moves on.
#pragma once

#include "button_control/ole_color.h"
#include "button_control/property_bag.h"

#include <QFont>
#include <QFrame>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QLabel;
class QTimer;

namespace xylp {

class MsgScroller : public QFrame {
    static constexpr std::uint32_t kButtonText = 0x80000012u;  // system colour 18

    Q_OBJECT
    Q_PROPERTY(xylp::OleColor BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(xylp::OleColor ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledProperty)
    Q_PROPERTY(QFont Font READ Font WRITE setFontProperty)
    Q_PROPERTY(int ScrollSpeed READ ScrollSpeed WRITE setScrollSpeed)
    Q_PROPERTY(int ScrollInterval READ ScrollInterval WRITE setScrollInterval)
    Q_PROPERTY(int Border READ Border WRITE setBorder)

public:
    // A new instance as first placed on a window: not enabled, speed 50, interval 180, no border.
    explicit MsgScroller(QWidget* parent = nullptr);

    // Colours as the stored design keeps them: RGB or a system colour (button face, button text).
    OleColor BackColor() const { return backColor_; }
    void setBackColor(OleColor colour);
    OleColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor colour);
    // Stored and saved only; it changes no behaviour (the widget's own enabled state is apart).
    bool Enabled() const { return enabled_; }
    void setEnabledProperty(bool value);
    QFont Font() const;
    void setFontProperty(const QFont& font);
    int ScrollSpeed() const { return scrollSpeed_; }  // twips per tick
    void setScrollSpeed(int twips);
    int ScrollInterval() const { return scrollInterval_; }  // milliseconds
    void setScrollInterval(int ms);
    int Border() const { return border_; }
    void setBorder(int style);

    void Refresh() {}
    // Starts scrolling, or pauses it when it runs.
    void Scroll();
    // Adds a message under a key (both passed by reference, as the callers expect). True when
    // added; false for a key already held. An empty text or key stores the default line under "2"
    // instead and hands that line and key back through the arguments.
    bool Add_Message(QString& msgtext, QString& msgkey);
    bool Remove_Message(const QString& msgkey);

    // The stored design.
    void ReadProperties(const PropertyBag& bag);
    PropertyBag WriteProperties() const;

    // The vendor's web address of the default line (a setting of the program).
    void setVendorAddress(const QString& address) { vendorAddress_ = address; }

    // What the box holds and shows.
    int messageCount() const { return int(messages_.size()); }
    QString messageText(int index) const;  // 1-based; empty outside
    QString messageByKey(const QString& key) const;
    int currentIndex() const { return current_; }
    QString shownText() const;       // the label's text: the current message's lines
    QStringList shownLines() const;  // the current message as the box breaks it into lines
    int labelTop() const { return labelTop_; }          // twips from the inner top edge
    int messageHeight() const { return messageHeight_; }  // twips
    bool isPaused() const { return paused_; }
    // The height of one line of the box's text in pixels, Chinese characters included (a face
    // without them borrows them from a taller one): each line has a place of this height, and a
    // box of this height shows one line whole.
    int lineHeight() const { return lineHeight_; }
    bool isRunning() const;
    int timerInterval() const;

public slots:
    void Timer1_Timer();

signals:
    // A property was written (for the host's stored design).
    void propertyChanged(const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void paintColours();
    void showCurrent();
    void placeLabel();
    int innerHeightTwips() const;
    void measureLines();
    int indexOfKey(const QString& key) const;

    class Lines;
    Lines* label_;
    QTimer* timer_;
    std::vector<std::pair<QString, QString>> messages_;  // key, text in insertion order
    int current_ = 0;
    int messageHeight_ = 0;
    int labelTop_ = 0;
    bool paused_ = false;
    int resting_ = 0;  // ticks the label stays where it is
    int lineHeight_ = 0;
    QStringList lines_;
    OleColor backColor_{OleColor::kButtonFace};
    OleColor foreColor_{kButtonText};
    bool enabled_ = false;
    int scrollSpeed_ = 50;
    int scrollInterval_ = 180;
    int border_ = 0;
    QString vendorAddress_;
};

}  // namespace xylp
