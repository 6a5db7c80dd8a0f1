// The yardstick of the program's start-up: a bare Qt main window holding a table of the
// channel grid's size, shown at once. What the program takes beyond it is its own.
#include <QApplication>
#include <QMainWindow>
#include <QTableWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QTableWidget(204, 11, &window));
    window.show();
    return app.exec();
}
