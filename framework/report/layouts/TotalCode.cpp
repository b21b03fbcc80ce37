/*
 * Maps each column total kind to its three-letter code and back, through one five-entry table
 * scanned in order.
 */
#include "framework/report/layouts/TotalCode.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace fw::report {

namespace {

const std::array<std::pair<TSumarization, QString>, 5> Codes{{
    {TSumarization::tsNone, u"NON"_s},
    {TSumarization::tsSum, u"SUM"_s},
    {TSumarization::tsCount, u"CON"_s},
    {TSumarization::tsMin, u"MIN"_s},
    {TSumarization::tsMax, u"MAX"_s},
}};

}  // namespace

QString TotalCode(TSumarization total) {
    for (const auto& [kind, code] : Codes) {
        if (kind == total)
            return code;
    }
    // A kind missing from the table is written as "NON", the first entry.
    return Codes.front().second;
}

TSumarization TotalOfCode(const QString& code) {
    for (const auto& [kind, text] : Codes) {
        if (text == code)
            return kind;
    }
    return TSumarization::tsNone;
}

}  // namespace fw::report
