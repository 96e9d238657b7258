/*
 * Wraps a QTimer that the component owns. Each timeout runs Tick through ConnectOwned, which skips
 * it once destruction has begun.
 */
#include "toolkit/components/timer.h"

#include <QTimer>

#include "toolkit/components/owned_signal_p.h"
#include "toolkit/core/exceptions.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner), FTimer(std::make_unique<QTimer>()) {
    FTimer->setTimerType(Qt::CoarseTimer);
    ConnectOwned(*this, FTimer.get(), &QTimer::timeout, [this] { Tick(); });
}

TTimer::~TTimer() {
    MarkDestroying();
    FTimer->stop();
}

void TTimer::Start(int interval) {
    FInterval = interval;
    FTimer->start(interval);
    // If the timer is not active right after start, the platform gave no timer. FInterval has
    // already been updated by then.
    if (!FTimer->isActive()) throw EOutOfResources("Not enough timers available");
}

void TTimer::Stop() { FTimer->stop(); }

bool TTimer::Active() const { return FTimer->isActive(); }

void TTimer::Tick() {
    if (OnTimer) CallSafely([this] { OnTimer(this); });
}
