#pragma once
// Shared helpers of the bracket tests: the placeholders of each language as the application sets them,
// and placeholder tokens in table rows.
#include "core/data/app.h"
#include "core/data/text_rules.h"
#include "core/results/bracket_rules.h"

#include <QString>
#include <optional>

inline Bracket::Texts textsOf(const QString& language) {
    App app;
    app.Open(language);
    return {app.DaStabilireTxt, app.MsgPareggioImpossibile};
}

// "$TBD" / "$DRAW" stand for the language's placeholders, "$TBD^" / "$DRAW^" for them in upper case.
inline QString expand(const QString& token, const Bracket::Texts& t) {
    if (token == u"$TBD")
        return t.daStabilire;
    if (token == u"$TBD^")
        return t.daStabilire.toUpper();
    if (token == u"$DRAW")
        return t.pareggio;
    if (token == u"$DRAW^")
        return t.pareggio.toUpper();
    return token;
}

inline QString describe(std::optional<Bracket::Rgb> c) {
    if (!c)
        return QStringLiteral("unchanged");
    return QStringLiteral("%1,%2,%3").arg(c->r).arg(c->g).arg(c->b);
}

inline QString describe(Bracket::Rgb c) {
    return describe(std::optional<Bracket::Rgb>(c));
}
