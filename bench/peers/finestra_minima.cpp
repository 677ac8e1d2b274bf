// Benchmark peer: the floor of a Qt program's start-up, a main window with a
// menu, a toolbar and a status bar, shown and painted, then the program ends
// (with --resta it stays open until it is closed). Timed as a whole process
// beside the program's own start-up (BM_AvvioProcesso, bench/bench_avvio.cpp),
// and on a display until its window is mapped (bench/compare_peers.sh).
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow finestra;
    finestra.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Esci"));
    finestra.addToolBar(QStringLiteral("Strumenti"))->addAction(QStringLiteral("Apri"));
    finestra.setCentralWidget(new QLabel(QStringLiteral("Finestra")));
    finestra.statusBar()->showMessage(QStringLiteral("Pronto"));
    finestra.resize(1024, 768);
    finestra.show();
    QApplication::processEvents();
    finestra.grab();
    return argc > 1 && QByteArray(argv[1]) == "--resta" ? app.exec() : 0;
}
