/*
 * Builds the synthetic official list as one string and saves it: text() emits the year and title
 * lines, then cycles through the products. write() encodes the string to Windows-1252 and saves it
 * through QSaveFile.
 */
#include "tools/EsvacListWriter.h"

#include <QSaveFile>
#include <QStringList>

#include "framework/util/Errors.h"
#include "framework/util/Windows1252.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

const QString kLineEnd = u"\r\n"_s;

}  // namespace

QString EsvacListWriter::text(const std::vector<EsvacProduct>& products, int year, int lines,
                              DemoRandom& random) {
    const QString period = QString::number(year);
    QString text = u"$ANYO="_s + period + kLineEnd +
                   u"$TITCOL=COD;FEC;DECLAR;NUMDEF;NOMBRE;LABORATORIO;CODNAL;FORFAR;"
                   "AFORFAR;DISPOSITIVO;CONTENIDO;MATERIAL;DOSIS;UNIDAD;ATC"_s +
                   kLineEnd;
    // With no products the list holds only the two header lines, and the modulo below never runs
    // with a zero divisor.
    if (products.empty())
        return text;
    // COD starts at 100000 and grows by 1 to 8 on each line, so codes strictly increase and never
    // repeat; steps of 3 then 5 give 100003, then 100008.
    int cod = 100000;
    for (int i = 0; i < lines; ++i) {
        const EsvacProduct& p = products[size_t(i) % products.size()];
        cod += random.between(1, 8);
        const QStringList fields = {
            QString::number(cod), period,     p.declar, p.numDef,  p.nombre,
            p.laboratorio,        p.codNal,   p.forFar, p.aForFar, p.dispositivo,
            p.contenido,          p.material, p.dosis,  p.unidad,  p.atc};
        text += fields.join(QLatin1Char(';')) + kLineEnd;
    }
    return text;
}

void EsvacListWriter::write(const QString& filePath, const QString& text) {
    QSaveFile file(filePath);
    // QSaveFile writes to a temporary file, and only commit() replaces the target, so a failed
    // write leaves the previous file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(fw::util::Windows1252::encode(text)) < 0 ||
        !file.commit()) {
        throw fw::Error(
            u"No se ha podido escribir el fichero %1: %2"_s.arg(filePath, file.errorString()));
    }
}

}  // namespace demo
