#include "app_icon.h"
#include "form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    SetApplicationIdentity();
    Form1 window;
    window.show();
    return app.exec();
}
