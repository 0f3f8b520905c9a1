/*
 * Wraps the locale-free number functions with the system locale, which is asked again on every
 * call.
 */
#include "editor/ui/qt/LocaleNumbers.h"

#include <QLocale>
#include <QString>
#include <cmath>

namespace quobix {

ParseNumber LocaleParseNumber() {
    return [](std::string_view text) -> std::optional<double> {
        bool ok = false;
        const QString typed =
            QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
        const double value = QLocale::system().toDouble(typed, &ok);
        if (ok && std::isfinite(value)) return value;
        // Reached when the locale refuses the text or the result is not finite; a locale that
        // groups with "." may already have read "1.234" as 1234.
        return ParseNumberAnyDecimal(text);
    };
}

FormatNumber LocaleFormatNumber() {
    return [](float value) {
        std::string text = FormatNumberPoint(value);
        const std::string point = QLocale::system().decimalPoint().toStdString();
        const auto dot = text.find('.');
        // 0.5 becomes 0,5 where the separator is a comma.
        if (dot != std::string::npos && point != ".") text.replace(dot, 1, point);
        return text;
    };
}

}  // namespace quobix
