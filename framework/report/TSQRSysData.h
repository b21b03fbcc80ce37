#pragma once

#include <QString>

#include "framework/report/TQRLabelProps.h"

namespace fw::report {

enum class TQRSysDataType {
    qrsTime,
    qrsDate,
    qrsDateTime,
    qrsPageNumber,
    qrsReportTitle,
    qrsDetailCount,
    qrsDetailNo
};

enum class TSysDataPosition { tsdpTopLeft, tsdpTopRight, tsdpBottomLeft, tsdpBottomRight };

// A field the report fills in itself on every page, printed after its Text.
struct TSQRSysData {
    TQRSysDataType Data = TQRSysDataType::qrsPageNumber;
    TSysDataPosition Position = TSysDataPosition::tsdpBottomRight;
    QString Text;
    TQRLabelProps Label;

    bool inPageFooter() const {
        return Position == TSysDataPosition::tsdpBottomLeft ||
               Position == TSysDataPosition::tsdpBottomRight;
    }
};

}  // namespace fw::report
