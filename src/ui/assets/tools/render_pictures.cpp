// Draws every SVG picture of the resource list at its catalogue size into pictures/png/<ID>.png and
// adds those PNGs to the list; the program then decodes them instead of drawing the SVGs at start-up.
// Run after zarvik_make_pictures: zarvik_render_pictures <src/ui/assets folder>
#include "ui/assets/picture_catalogue.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <src/ui/assets folder>\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QFile qrc(dir + QStringLiteral("/pictures.qrc"));
    if (!qrc.open(QIODevice::ReadOnly))
        return 1;
    const QString list = QString::fromUtf8(qrc.readAll());
    qrc.close();

    QHash<int, Pictures::Entry> byId;
    for (const Pictures::Entry& e : Pictures::entries())
        byId.insert(e.id, e);
    QDir().mkpath(dir + QStringLiteral("/pictures/png"));

    QString out;
    QTextStream s(&out);
    static const QRegularExpression svgLine(
        QStringLiteral("^  <file alias=\"(\\d+)\\.svg\">([^<]+)</file>$"));
    for (const QString& line : list.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1String(".png\">")))
            continue; // written again below from the current SVG
        if (!line.isEmpty())
            s << line << '\n';
        const QRegularExpressionMatch m = svgLine.match(line);
        if (!m.hasMatch())
            continue;
        const int id = m.captured(1).toInt();
        QFile svg(dir + QLatin1Char('/') + m.captured(2));
        if (!byId.contains(id) || !svg.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(m.captured(2)));
            return 1;
        }
        const QImage img = Pictures::renderSvg(byId.value(id), svg.readAll());
        const QString png = QStringLiteral("pictures/png/%1.png").arg(id);
        if (img.isNull() || !img.save(dir + QLatin1Char('/') + png, "PNG", 0)) {
            std::fprintf(stderr, "cannot draw %s\n", qPrintable(m.captured(2)));
            return 1;
        }
        s << "  <file alias=\"" << id << ".png\">" << png << "</file>\n";
    }
    s.flush();
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    qrc.write(out.toUtf8());
    return 0;
}
