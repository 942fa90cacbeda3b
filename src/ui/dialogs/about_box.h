// The About box: the program's picture, its version and the state of the machine's memory.
#pragma once

#include <QDialog>

namespace pictarelle {

class TAboutBox : public QDialog {
public:
    explicit TAboutBox(QWidget* owner);
};

} // namespace pictarelle
