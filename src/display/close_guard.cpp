/*
 * Decides whether mouse, click, key or close requests may end the saver, from a few flags, a guard
 * time and the last mouse position. The display reports events and the current time, and acts on
 * the answers itself.
 */
#include "display/close_guard.h"

#include <cstdlib>

namespace nimbrel {

namespace {

constexpr int MouseSlack = 50;  // pixels a move must exceed on both axes
constexpr DateTime GuardTime = 2 * OneSecond;
const QPoint NoPosition(-1, -1);

}  // namespace

CloseGuard::Move CloseGuard::MouseMoved(QPoint screenPosition, DateTime now)
{
    if (lastMousePosition_ == NoPosition) {
        lastMousePosition_ = screenPosition;
        return Move::Ignored;
    }
    // A move of 60 by 40 pixels is ignored and leaves the reference point alone, so slow movement
    // adds up until both axes pass 50.
    if (std::abs(screenPosition.x() - lastMousePosition_.x()) <= MouseSlack ||
        std::abs(screenPosition.y() - lastMousePosition_.y()) <= MouseSlack) {
        return Move::Ignored;
    }
    lastMousePosition_ = screenPosition;
    return closeOnInput_ && now - guardTime_ > GuardTime ? Move::Closes : Move::Ignored;
}

void CloseGuard::KeyPressed(int key) { keysDown_.insert(key); }

bool CloseGuard::KeyReleased(int key) { return keysDown_.remove(key); }

void CloseGuard::WindowOpened()
{
    closeOnInput_ = false;
}

void CloseGuard::WindowClosed(DateTime now)
{
    guardTime_ = now;
    closeOnInput_ = true;
}

void CloseGuard::RefuseNextClose()
{
    closeRequested_ = false;
    closeOnInput_ = true;
}

bool CloseGuard::TakeCloseRequest()
{
    if (closeRequested_) {
        return true;
    }
    // The refusal is used up here, so the next request goes through.
    closeRequested_ = true;
    return false;
}

void CloseGuard::StartGuard(DateTime now)
{
    guardTime_ = now;
    // Forgetting the position makes the next move only set a new reference point.
    lastMousePosition_ = NoPosition;
}

void CloseGuard::Arm()
{
    closeRequested_ = true;
    closeOnInput_ = true;
}

void CloseGuard::Stop()
{
    stopping_ = true;
    Arm();
}

}  // namespace nimbrel
