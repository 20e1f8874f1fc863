/*
 * Answers small questions of the pages from plain values: whether a key counts as an edit or still
 * fits, and which text, picture name or position to show. Apart from markGroupGoalsChanged, which
 * raises flags in App, the functions change no state and need no order of calls. Captions without
 * a matching language, page or city come back as the caller passed them.
 */
#include "core/results/page_rules.h"

#include "core/data/app.h"
#include "core/data/text_rules.h"

namespace PageRules {

using TextRules::equalsCI;

bool keyMarksGroupChanged(const QString& key) {
    return !key.isEmpty() && key.at(0) != QChar(9);
}

bool knockoutKeyAccepted(const QString& key, int textLength, int selectionLength) {
    if (key.isEmpty())
        return true;
    const char16_t c = key.at(0).unicode();
    // Control codes and delete (127) add no character, so they pass even in a full field.
    if (c < 32 || c == 127)
        return true;
    // The key replaces the selection: 2 characters with 1 selected give 2 - 1 + 1 = 2, accepted;
    // with none selected the sum is 3, refused.
    return textLength - selectionLength + key.size() <= kKnockoutTypingLimit;
}

void markGroupGoalsChanged(App& app) {
    app.DatiModificati = true;
    app.DatiGruppoModificati = true;
    app.StatisticheDaAggiornare = true;
}

QString copyDataCaption(int page, int gruppoAttivo, const QString& language, const QString& current) {
    const bool it = equalsCI(language, u"IT");
    const bool en = equalsCI(language, u"EN");
    if (!it && !en)
        return current;
    switch (page) {
    case 0: {
        // Groups count from 1, so 64 + 1 is the code of A and 64 + 8 that of H.
        const QString letter(QChar(char16_t(64 + gruppoAttivo)));
        return it ? QStringLiteral("Copia Dati Gruppo ") + letter
                  : QStringLiteral("Copy Group ") + letter + QStringLiteral(" Data");
    }
    case 1:
        return it ? QStringLiteral("Copia Dati Tabellone") : QStringLiteral("Copy Table Data");
    case 2:
        return it ? QStringLiteral("Copia Dati Statistiche") : QStringLiteral("Copy Statistics Data");
    case 3:
        return it ? QStringLiteral("Copia Dati Calendario") : QStringLiteral("Copy Schedule Data");
    default:
        return current;
    }
}

QString knockoutDateCaption(int i, const QString& designText, const QString& language) {
    if (!equalsCI(language, u"en"))
        return designText;
    struct City {
        const char16_t* italian;
        const char16_t* english;
    };
    static const City cities[16] = {
        {u"Monaco", u"Munich"},   {u"Lipsia", u"Leipzig"},      {nullptr, nullptr},
        {u"Colonia", u"Cologne"}, {u"Stoccarda", u"Stuttgart"}, {u"Norimberga", u"Nuremberg"},
        {nullptr, nullptr},       {u"Hannover", u"Hanover"},    {u"Berlino", u"Berlin"},
        {u"Amburgo", u"Hamburg"}, {nullptr, nullptr},           {u"Francoforte", u"Frankfurt"},
        {nullptr, nullptr},       {u"Monaco", u"Munich"},       {u"Stoccarda", u"Stuttgart"},
        {u"Berlino", u"Berlin"},
    };
    if (i < 0 || i >= 16 || !cities[i].italian)
        return designText;
    const QString italian = QString::fromUtf16(cities[i].italian);
    // The name is searched for, not assumed at a fixed place, so a design text without it is
    // returned whole.
    const qsizetype at = designText.indexOf(italian);
    if (at < 0)
        return designText;
    QString text = designText;
    text.replace(at, italian.size(), QString::fromUtf16(cities[i].english));
    return text;
}

QString groupButtonPicture(int k, int gruppoAttivo) {
    // k counts from 0 but gruppoAttivo from 1: k = 2 gives "CP" while group 3 is shown, else "CN".
    const QChar letter(char16_t(u'A' + k));
    return QString(letter) + (gruppoAttivo == k + 1 ? u'P' : u'N');
}

Span placePopupSpan(int k, Span design) {
    // With k above 1 the left edge moves by the width gained: left 100 and width 80 become 80 and
    // 100, and the right edge stays at 180.
    Span s{design.left, design.width + 20};
    if (k > 1)
        s.left -= 20;
    return s;
}

} // namespace PageRules
