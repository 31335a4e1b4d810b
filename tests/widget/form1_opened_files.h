#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace nimbrel::testing_support {

// Takes the files the display asks the desktop to open, so no viewer starts during a test.
class OpenedFiles : public QObject {
    Q_OBJECT

public:
    OpenedFiles();
    ~OpenedFiles() override;
    QList<QUrl> urls;

public slots:
    void Open(const QUrl& url);
};

}  // namespace nimbrel::testing_support
