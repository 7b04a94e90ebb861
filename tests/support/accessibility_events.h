// What the platform's accessibility is told, as a screen reader would hear of it: every event Qt
// hands the platform (a name changed, the focus moved to a cell …), recorded while a
// HeardEvents lives. Qt hands its events on through an accessibility bridge, which this test
// support adds to every test program; the offscreen platform has no screen reader of its own, so
// the test main tells Qt that one listens (listenAsAScreenReader): what Qt and the program send
// only while a reader is there (QAccessible::isActive(): a grid's selection and model changes, a
// tab bar's new tab ...) is sent in every test as on a desktop with a screen reader running.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <vector>

namespace xylp::test {

struct HeardEvent {
    QAccessible::Event type;
    QPointer<QObject> object;
    int child;     // -1: the object itself
    QString name;         // the name of what the event is about, when it came
    QString description;  // and its description
    bool focused = false;  // the object had the keyboard focus when the event came
};

// Makes the platform's accessibility active, as a screen reader does when it starts
// (support/screen_reader.h): called once by the test main after the application is made.
void listenAsAScreenReader();

class HeardEvents {
public:
    HeardEvents();
    ~HeardEvents();
    HeardEvents(const HeardEvents&) = delete;
    HeardEvents& operator=(const HeardEvents&) = delete;

    const std::vector<HeardEvent>& all() const { return events_; }
    // The events of one type, about `object` (any object when nullptr).
    std::vector<HeardEvent> of(QAccessible::Event type, const QObject* object = nullptr) const;
    // What a screen reader speaks of them: each focus event, and a new name or value of the control
    // it is on (the one the last focus event was about, or that had the focus when the listening
    // began) while that control has the keyboard focus; it keeps what it is told of any other
    // control (the name it hears when the focus comes to it) without speaking it.
    std::vector<HeardEvent> spoken() const;
    void clear();

    void add(HeardEvent event) { events_.push_back(std::move(event)); }

private:
    std::vector<HeardEvent> events_;
    QPointer<QObject> onAtStart_;  // the control with the focus when the listening began
};

}  // namespace xylp::test
