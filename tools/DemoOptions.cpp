/*
 * Turns the generator's command-line arguments into DemoOptions. Each option takes its value
 * either after '=' or as the next argument. --out and --seed are handled on their own, and the six
 * integer options go through a table of member pointers and inclusive bounds. Any error throws
 * fw::Error whose text ends with the usage.
 */
#include "tools/DemoOptions.h"

#include <algorithm>
#include <array>

#include "framework/util/Errors.h"

using namespace Qt::StringLiterals;

namespace demo {

namespace {

// field points at the DemoOptions member that receives the value.
struct IntegerOption {
    QStringView name;
    int DemoOptions::*field;
    int minimum;
    int maximum;
};

// Ranges keep every generated code within six digits and the declaration year after 2013,
// the first year the declaration exists.
constexpr std::array<IntegerOption, 6> kIntegerOptions = {{
    {u"--articles", &DemoOptions::articles, 10, 200000},
    {u"--sale-lines-per-year", &DemoOptions::saleLinesPerYear, 0, 50000000},
    {u"--receipt-lines-per-year", &DemoOptions::receiptLinesPerYear, 0, 50000000},
    {u"--years", &DemoOptions::years, 1, 30},
    {u"--year", &DemoOptions::year, 2014, 9998},
    {u"--list-lines", &DemoOptions::listLines, 0, 100000},
}};

[[noreturn]] void fail(const QString& text) {
    throw fw::Error(text + QLatin1Char('\n') + DemoOptions::usage());
}

}  // namespace

QString DemoOptions::usage() {
    return u"Uso: make_demo_db [--out CARPETA] [--articles N] [--sale-lines-per-year N]\n"
           "                  [--receipt-lines-per-year N] [--years N] [--year AÑO]\n"
           "                  [--list-lines N] [--seed N]"_s;
}

DemoOptions DemoOptions::parse(const QStringList& arguments) {
    DemoOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        QString value;
        bool hasValue = false;
        // Splits only arguments starting with -- and only at the first '=': --years=5 gives name
        // --years and value 5.
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (name.startsWith(u"--"_s) && equals > 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
            hasValue = true;
        }

        const bool known = name == u"--out" || name == u"--seed" ||
                           std::any_of(kIntegerOptions.begin(), kIntegerOptions.end(),
                                       [&](const IntegerOption& o) { return o.name == name; });
        if (!known)
            fail(u"Opción desconocida: %1"_s.arg(arguments[i]));
        if (!hasValue) {
            // Without '=', the next argument is taken as the value whatever it is: --years --seed
            // makes --seed the value, which then fails the number check.
            if (i + 1 >= arguments.size())
                fail(u"Falta el valor de la opción %1."_s.arg(name));
            value = arguments[++i];
        }

        // --out= gives an empty value and is refused here.
        if (name == u"--out") {
            if (value.isEmpty())
                fail(u"La carpeta de salida no puede estar vacía."_s);
            options.outputFolder = value;
            continue;
        }
        if (name == u"--seed") {
            bool ok = false;
            options.seed = value.toULongLong(&ok);
            if (!ok)
                fail(u"Valor no válido para %1: '%2'."_s.arg(name, value));
            continue;
        }
        for (const IntegerOption& option : kIntegerOptions) {
            if (option.name != name)
                continue;
            bool ok = false;
            const int number = value.toInt(&ok);
            // Bounds are inclusive: --years 30 is accepted and 31 refused.
            if (!ok || number < option.minimum || number > option.maximum) {
                fail(u"Valor no válido para %1: '%2' (debe estar entre %3 y %4)."_s.arg(name, value)
                         .arg(option.minimum)
                         .arg(option.maximum));
            }
            options.*option.field = number;
        }
    }
    // An option given more than once keeps its last value.
    return options;
}

}  // namespace demo
