#pragma once

#include <QObject>
#include <QSize>
#include <memory>

class QSocketNotifier;

namespace nimbrel::platform {

// Follows a window of another program (a screen-saver host's) on a connection of its own: its
// size, and its end. The window is gone when it is destroyed or the X server goes away.
class X11WindowWatch : public QObject {
    Q_OBJECT

public:
    explicit X11WindowWatch(unsigned long id, QObject* parent = nullptr);
    ~X11WindowWatch() override;

    // The size when the watch began; empty when there was no such window or no X server.
    QSize InitialSize() const { return size_; }

signals:
    void Resized(QSize size);
    void Gone();

private:
    void ReadEvents();
    void NoteSize(QSize size);
    void End();

    struct Connection;
    std::unique_ptr<Connection> connection_;
    unsigned long id_;
    QSize size_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace nimbrel::platform
