#pragma once

#include <QDialog>

namespace nimbrel {

// The program's name and version, with a button to close it.
class AboutWindow : public QDialog {
    Q_OBJECT

public:
    explicit AboutWindow(QWidget* parent = nullptr);
};

}  // namespace nimbrel
