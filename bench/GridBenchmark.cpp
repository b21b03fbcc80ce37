// The declaration window on a list of 30,000 products: the time to paint one full screen of the
// grid at places spread over the list, with and without a row under the mouse, and to reorder
// it by a title click, beside reopening the same query without the grid.

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollBar>
#include <cstdio>

#include "bench/BenchSupport.h"
#include "declaration/TFrQuorvial.h"
#include "framework/forms/messages/HeadlessResponder.h"
#include "framework/forms/messages/MessageResponder.h"
#include "framework/grid/GridHotTracking.h"
#include "framework/grid/TOrderDBGrid.h"

using namespace Qt::StringLiterals;

using namespace quorvial;

namespace {

double bestOf(int rounds, const std::function<void()>& work) {
    double best = 1e9;
    for (int i = 0; i < rounds; ++i)
        best = std::min(best, bench::wallSeconds(work));
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = bench::demoFolder(
        u"grid-30k"_s, {u"--articles"_s, u"20000"_s, u"--list-lines"_s, u"30000"_s});
    qputenv("KORVELLA_MACHINE_DIR", folder.toLocal8Bit());
    fw::forms::SetMessageResponder(std::make_unique<fw::forms::HeadlessResponder>());

    // The benchmark measures the grid; no export is run.
    TFrQuorvial window(fw::report::OfficeApplications::Known({}));
    window.setListFiles({bench::listFileIn(folder)});
    const double start = bench::wallSeconds([&] {
        window.FormShow();
        window.resize(1017, 700);
        window.show();
        QApplication::processEvents();
    });
    fw::grid::TOrderDBGrid& grid = *window.ODBGDetalle();
    const int rows = grid.model()->rowCount();
    const int rowsPerScreen =
        grid.viewport()->height() / grid.verticalHeader()->defaultSectionSize();
    std::printf("rows %d, start of the window %.3f s, %d rows per screen\n", rows, start,
                rowsPerScreen);

    // One screen painted at twenty places from the top to the bottom of the list.
    QScrollBar* scroll = grid.verticalScrollBar();
    const int places = 20;
    QElapsedTimer timer;
    double slowest = 0;
    timer.start();
    for (int i = 0; i < places; ++i) {
        scroll->setValue(scroll->maximum() * i / (places - 1));
        QElapsedTimer one;
        one.start();
        const QPixmap screen = grid.viewport()->grab();
        slowest = std::max(slowest, one.nsecsElapsed() / 1e6);
    }
    std::printf("paint one screen: %.2f ms on average, %.2f ms the slowest\n",
                timer.nsecsElapsed() / 1e6 / places, slowest);

    // One screen with the mouse resting on a row, whose cells are painted in the hot-row
    // colour, beside the same screen without it.
    scroll->setValue(scroll->maximum() / 2);
    auto paintScreens = [&](const char* name) {
        const int rounds = 20;
        double slowest = 0;
        double total = 0;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer one;
            one.start();
            const QPixmap screen = grid.viewport()->grab();
            const double ms = one.nsecsElapsed() / 1e6;
            total += ms;
            slowest = std::max(slowest, ms);
        }
        std::printf("paint one screen %s: %.2f ms on average, %.2f ms the slowest\n", name,
                    total / rounds, slowest);
    };
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&grid, &leave);
    paintScreens("without a hot row");
    const QPointF over(grid.viewport()->width() / 2.0, grid.viewport()->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, over, grid.viewport()->mapToGlobal(over), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.viewport(), &move);
    std::printf("hot row %d\n", grid.hotTracking().hotRow());
    paintScreens("with a hot row");
    QCoreApplication::sendEvent(&grid, &leave);

    const int nameColumn = grid.findColumnByField(u"Nombre"_s);
    const int salesColumn = grid.findColumnByField(u"Salidas"_s);
    const double byName = bestOf(3, [&] { grid.TitleClick(nameColumn); });
    const double bySales = bestOf(3, [&] { grid.TitleClick(salesColumn); });
    const double restore = bestOf(3, [&] { grid.RestoreOrder(); });
    const double reopen = bestOf(3, [&] { window.session().OpenDeclarationQuery(); });
    std::printf(
        "title click on Descripción %.3f s, on Salidas %.3f s, restore %.3f s; "
        "reopen without the grid %.3f s\n",
        byName, bySales, restore, reopen);
    window.close();
    return 0;
}
