// The image browser plug-in. Its window carries the caption by which the editor finds it; the
// browsing itself joins with its own step.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setObjectName(QStringLiteral("ObrazakMain"));
    window.setWindowTitle(QStringLiteral("Obrazak"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
