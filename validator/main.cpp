// The validator plug-in. Its window carries the caption by which the editor finds it; the
// engine and the list of findings join with their own steps.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setObjectName(QStringLiteral("WalidekMain"));
    window.setWindowTitle(QStringLiteral("Walidek3000"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
