// SPDX-License-Identifier: GPL-3.0-or-later
// The chart draws its line through only the few points per pixel column
// that its raster shows, while its series keeps all 10000 samples: the
// picture on screen must be that of Qt Charts drawing every sample, after a
// Build, a zoom, a pan and a resize, at the screen scale the test runs at
// (ctest runs it at 1 and at 2), and a picture file is drawn at its own
// resolution.
#include "app/chart/chart_picture.h"
#include "app/chart/reduced_line_series.h"
#include "window_test_support.h"

#include <QChart>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QValueAxis>

#include <QTemporaryDir>

#include <algorithm>

namespace pitchap::testing {
namespace {

class ChartDrawingTest : public QObject {
    Q_OBJECT

private:
    TStartedProgram p_;

    TResponseChartView* View() const { return Part<TResponseChartView>(p_.KB, "Chart1"); }
    TLineSeries* Series() const { return Part<TLineSeries>(p_.KB, "Chart1LineSeries1"); }

    void Build(int preset, const QString& c3 = {}) {
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(-1);
        Part<QComboBox>(p_.KB, "ComboBox1")->setCurrentIndex(preset);
        if (!c3.isEmpty())
            Part<QLineEdit>(p_.KB, "Edit3")->setText(c3);
        QTest::mouseClick(Part<QPushButton>(p_.KB, "Button1"), Qt::LeftButton);
        PITCHAP_WAIT_FOR_CHART(View());
    }

    // The plot's width in device pixels.
    double PlotPixels() const {
        return View()->chart()->plotArea().width() * View()->devicePixelRatioF();
    }

    // The points the line was drawn through on screen.
    QList<QPointF> DrawnOnScreen() const {
        View()->viewport()->repaint();
        return Series()->DrawnPoints();
    }

    // Runs draw twice: with the chart as it draws itself, and with Qt Charts
    // drawing a line series of every sample instead (the chart's own line
    // hidden); gives what measure makes of the two pictures.
    template <class Draw, class Measure> int CompareWithEverySample(Draw draw, Measure measure) {
        const QImage reduced = draw();
        auto* as_qt_series = static_cast<QLineSeries*>(Series());
        Series()->Item()->hide();
        as_qt_series->replace(Series()->points());
        const QImage full = draw();
        as_qt_series->clear();
        Series()->Item()->show();
        return measure(reduced, full);
    }
    // The number of pixels that differ.
    template <class Draw> int PixelsThatDifferFromEverySample(Draw draw) {
        return CompareWithEverySample(draw, [](const QImage& reduced, const QImage& full) {
            if (reduced.size() != full.size())
                return -1;
            int differ = 0;
            for (int y = 0; y < full.height(); ++y)
                for (int x = 0; x < full.width(); ++x)
                    differ += reduced.pixel(x, y) != full.pixel(x, y);
            return differ;
        });
    }
    QImage Screen() const { return View()->grab().toImage(); }

    // Of the pixels that the red line covers at least half in one picture,
    // those with no such pixel at or beside them in the other, both ways.
    // Antialiased, the edges of a line drawn through every sample are
    // darker, where the tiny segments overlap, than those of the line drawn
    // once through the pixel columns' points; its place and shape are the
    // same.
    static int LinePixelsApart(const QImage& one, const QImage& other) {
        if (one.size() != other.size())
            return -1;
        auto covered = [](const QImage& image, int x, int y) {
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
                return false;
            const QRgb pixel = image.pixel(x, y);
            return qRed(pixel) - qGreen(pixel) > 127;
        };
        auto near = [&](const QImage& image, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (covered(image, x + dx, y + dy))
                        return true;
            return false;
        };
        int apart = 0;
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x) {
                apart += covered(one, x, y) && !near(other, x, y);
                apart += covered(other, x, y) && !near(one, x, y);
            }
        return apart;
    }

private slots:
    void initTestCase() { QVERIFY(StartWithMainWindow(p_)); }

    // The series keeps every sample; its line is drawn through a few points
    // per pixel column of the visible range, and the picture is the same up to
    // pixels where a line of many tiny steps is rasterised a pixel apart.
    void screenPictureIsThatOfEverySample_data() {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QString>("c3");
        QTest::addColumn<QList<double>>("zoom"); // t_min, t_max, h_min, h_max; empty: none
        QTest::newRow("preset 0") << 0 << QString() << QList<double>{};
        QTest::newRow("preset 2") << 2 << QString() << QList<double>{};
        QTest::newRow("diverging") << 0 << QStringLiteral("-2.83") << QList<double>{};
        QTest::newRow("preset 0, zoomed") << 0 << QString() << QList<double>{3.3, 17.1, 0.9, 1.1};
        QTest::newRow("preset 5, zoomed to 1 s")
            << 5 << QString() << QList<double>{4.005, 5.005, 0.0, 1.2};
    }
    void screenPictureIsThatOfEverySample() {
        QFETCH(int, preset);
        QFETCH(QString, c3);
        QFETCH(QList<double>, zoom);
        Build(preset, c3);
        if (!zoom.isEmpty())
            View()->ZoomTo(zoom[0], zoom[1], zoom[2], zoom[3]);
        PITCHAP_WAIT_FOR_CHART(View());

        QCOMPARE(Series()->count(), 10000);
        const QList<QPointF> drawn = DrawnOnScreen();
        QVERIFY2(drawn.size() <= 4 * PlotPixels() + 4,
                 qPrintable(QStringLiteral("%1 points drawn").arg(drawn.size())));
        // From just outside the range on the left to just outside on the right.
        const QValueAxis* time = Part<QValueAxis>(p_.KB, "Chart1BottomAxis");
        if (time->min() > 0.0)
            QVERIFY(drawn.first().x() < time->min());
        if (time->max() < 99.99)
            QVERIFY(drawn.last().x() > time->max());

        const int differ = PixelsThatDifferFromEverySample([this] { return Screen(); });
        QVERIFY2(differ >= 0 && differ <= 60,
                 qPrintable(QStringLiteral("%1 pixels differ").arg(differ)));
        View()->ResetZoom();
    }

    // A pan and a resize draw what the new raster shows.
    void panAndResizeDrawAnew() {
        Build(0);
        View()->ZoomTo(10.0, 20.0, 0.9, 1.1);
        View()->chart()->scroll(-150.0, 0.0); // 150 pixels to the left: earlier times
        PITCHAP_WAIT_FOR_CHART(View());
        QVERIFY(Part<QValueAxis>(p_.KB, "Chart1BottomAxis")->min() < 10.0);
        QVERIFY(DrawnOnScreen().first().x() < Part<QValueAxis>(p_.KB, "Chart1BottomAxis")->min());
        QVERIFY(PixelsThatDifferFromEverySample([this] { return Screen(); }) <= 60);

        View()->ResetZoom();
        PITCHAP_WAIT_FOR_CHART(View());
        const qsizetype narrow = DrawnOnScreen().size();
        const QSize size = View()->size();
        View()->resize(size.width() * 2, size.height());
        PITCHAP_WAIT_FOR_CHART(View());
        const qsizetype wide = DrawnOnScreen().size();
        QVERIFY2(wide > narrow * 3 / 2,
                 qPrintable(QStringLiteral("%1 points, %2 before").arg(wide).arg(narrow)));
        QVERIFY(PixelsThatDifferFromEverySample([this] { return Screen(); }) <= 120);
        View()->resize(size);
        PITCHAP_WAIT_FOR_CHART(View());
        QCOMPARE(DrawnOnScreen().size(), narrow);
    }

    // A picture is drawn from a reduction at its own resolution: a PNG file
    // at twice the chart's pixels (and looks as if drawn from every sample),
    // a PDF file at its 300 dpi, an SVG file, which a viewer enlarges without
    // limit, from every sample. The screen keeps its own.
    void picturesDrawAtTheirOwnResolution() {
        Build(2);
        const qsizetype on_screen = DrawnOnScreen().size();
        // Points per pixel column are about the same at any resolution.
        const double png_share = 2.0 / View()->devicePixelRatioF();
        QTemporaryDir folder;
        const struct {
            const char* name;
            double at_least; // points drawn, as a share of those on screen
            double at_most;
        } pictures[] = {{"chart.png", png_share * 0.8, png_share * 1.25},
                        {"chart.pdf", png_share * 2.0, 10000.0 / on_screen},
                        {"chart.svg", 10000.0 / on_screen, 10000.0 / on_screen}};
        for (const auto& picture : pictures) {
            View()->SavePicture(folder.filePath(QString::fromLatin1(picture.name)));
            const qsizetype drawn = Series()->DrawnPoints().size();
            QVERIFY2(drawn >= on_screen * picture.at_least && drawn <= on_screen * picture.at_most,
                     qPrintable(QStringLiteral("%1: %2 points, %3 on screen")
                                    .arg(QString::fromLatin1(picture.name))
                                    .arg(drawn)
                                    .arg(on_screen)));
            QCOMPARE(DrawnOnScreen().size(), on_screen);
        }
        const int apart = CompareWithEverySample(
            [this] { return QImage::fromData(ChartPicture(View(), TPictureFormat::Png)); },
            LinePixelsApart);
        QVERIFY2(apart >= 0 && apart <= 8,
                 qPrintable(
                     QStringLiteral("%1 pixels of the line apart in the PNG picture").arg(apart)));
    }
};

} // namespace
} // namespace pitchap::testing

PITCHAP_WINDOW_TEST_MAIN(pitchap::testing::ChartDrawingTest)
#include "chart_drawing_test.moc"
