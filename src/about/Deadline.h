#pragma once

// When a request under way is given up. The real deadline is a timer; tests
// give their own, which expires at the point of the exchange they choose, so
// that none of them waits on the clock.

#include <QObject>
#include <QTimer>
#include <chrono>

namespace ombrelis::about {

class Deadline : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Expired follows `after` from now, unless Stop or Start comes first.
    virtual void Start(std::chrono::milliseconds after) = 0;
    virtual void Stop() = 0;

Q_SIGNALS:
    void Expired();
};

class TimerDeadline final : public Deadline
{
    Q_OBJECT

public:
    explicit TimerDeadline(QObject* parent = nullptr) : Deadline(parent)
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &Deadline::Expired);
    }

    void Start(std::chrono::milliseconds after) override { m_timer.start(after); }
    void Stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace ombrelis::about
