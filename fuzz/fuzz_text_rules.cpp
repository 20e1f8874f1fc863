// The text rules on any text, each against a reference written here from the rules themselves:
// - leading number: the correctly rounded reading of the leading "[blanks][sign]digits[.digits]";
// - goals normal form: idempotent, reads back to the absolute value of the leading number, and a decimal
//   text that is already shortest (like "0.3") keeps its text;
// - fields: field n is piece n of the text cut at the separator, and the pieces joined give the text;
// - Base64: an encoder of the low 8 bits of each code point, and the platform decoder gives those bytes back;
// - month and flag lookups: the tables of month words and team names, letter case ignored.
#include "core/data/app.h"
#include "core/data/function_module.h"
#include "core/data/text_rules.h"
#include "fuzz_support.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

struct LeadingNumber {
    bool negative = false;
    std::string whole;    // digits before the point
    std::string fraction; // digits after it
    bool any() const { return !whole.empty() || !fraction.empty(); }
};

LeadingNumber leadingNumber(const QString& text) {
    LeadingNumber n;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        n.negative = text[i++] == u'-';
    const auto digit = [&] { return i < text.size() && text[i] >= u'0' && text[i] <= u'9'; };
    while (digit())
        n.whole += static_cast<char>(text[i++].unicode());
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (digit())
            n.fraction += static_cast<char>(text[i++].unicode());
    }
    return n;
}

double valueOf(const LeadingNumber& n) {
    if (!n.any())
        return 0;
    const std::string text = (n.negative ? "-" : "") + (n.whole.empty() ? "0" : n.whole) + "." + n.fraction + "0";
    return std::strtod(text.c_str(), nullptr); // the process runs in the C locale
}

// The text of the absolute value when the digits are already its shortest decimal text: no leading zero
// but a lone one, no trailing zero after the point, and few enough digits (15) that no shorter text reads
// as the same double.
std::optional<QString> shortestAsWritten(const LeadingNumber& n) {
    if (n.whole.empty() || (n.whole.size() > 1 && n.whole[0] == '0'))
        return std::nullopt;
    if (!n.fraction.empty() && n.fraction.back() == '0')
        return std::nullopt;
    const std::string digits = n.whole + n.fraction;
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return n.fraction.empty() && n.whole == "0" ? std::optional<QString>(QStringLiteral("0")) : std::nullopt;
    const auto last = digits.find_last_not_of('0');
    const long exponent = static_cast<long>(n.whole.size()) - static_cast<long>(first) - 1;
    if (last - first + 1 > 15 || exponent > 300 || exponent < -300)
        return std::nullopt;
    return QString::fromStdString(n.fraction.empty() ? n.whole : n.whole + "." + n.fraction);
}

void checkNumbers(const QString& text) {
    const LeadingNumber number = leadingNumber(text);
    const double expected = valueOf(number);
    const bool finite = std::isfinite(expected);
    const double value = TextRules::val(text);
    FUZZ_CHECK(!finite || value == expected, QStringLiteral("Val(%1) = %2, expected %3")
                                                 .arg(Fuzz::shown(text))
                                                 .arg(value, 0, 'g', 17)
                                                 .arg(expected, 0, 'g', 17));
    if (std::fabs(expected) < 1e12)
        FUZZ_CHECK(TextRules::valInt(text) == static_cast<qint64>(std::trunc(expected)),
                   QStringLiteral("ValInt(%1) = %2").arg(Fuzz::shown(text)).arg(TextRules::valInt(text)));

    const QString form = TextRules::goalNormalForm(text);
    if (text.isEmpty()) {
        FUZZ_CHECK(form.isEmpty(), Fuzz::shown(form));
        return;
    }
    const QString detail = QStringLiteral("normal form of %1 is %2").arg(Fuzz::shown(text), Fuzz::shown(form));
    FUZZ_CHECK(!form.isEmpty(), detail);
    FUZZ_CHECK(TextRules::goalNormalForm(form) == form,
               detail + QStringLiteral(", whose normal form is ") + Fuzz::shown(TextRules::goalNormalForm(form)));
    if (finite)
        FUZZ_CHECK(valueOf(leadingNumber(form)) == std::fabs(expected) && leadingNumber(form).any(),
                   detail + QStringLiteral(", which does not read back as %1").arg(std::fabs(expected), 0, 'g', 17));
    if (const auto written = shortestAsWritten(number))
        FUZZ_CHECK(form == *written, detail + QStringLiteral(", expected ") + Fuzz::shown(*written));
}

void checkFields(const QString& text, const QString& sep) {
    const QStringList pieces = text.split(sep);
    for (int n = -1; n <= pieces.size() + 1; ++n) {
        const QString expected = n >= 1 && n <= pieces.size() ? pieces[n - 1] : QString();
        const QString got = TextRules::field(text, sep, n);
        FUZZ_CHECK(got == expected, QStringLiteral("field %1 of %2 by %3 is %4, expected %5")
                                        .arg(n)
                                        .arg(Fuzz::shown(text), Fuzz::shown(sep), Fuzz::shown(got), Fuzz::shown(expected)));
    }
    QStringList joined;
    for (int n = 1; n <= pieces.size(); ++n)
        joined.append(TextRules::field(text, sep, n));
    FUZZ_CHECK(joined.join(sep) == text, Fuzz::shown(text));
}

// RFC 4648 alphabet over the low 8 bits of each code point, no padding, no line break.
QString referenceBase64(const QString& text, QByteArray* bytes) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        bytes->append(static_cast<char>(code & 0xFF));
    }
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    QString out;
    unsigned bits = 0;
    int count = 0;
    for (const char c : *bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            out += QLatin1Char(alphabet[(bits >> count) & 0x3F]);
        }
    }
    if (count > 0)
        out += QLatin1Char(alphabet[(bits << (6 - count)) & 0x3F]);
    return out;
}

void checkBase64(const QString& text) {
    QByteArray bytes;
    const QString expected = referenceBase64(text, &bytes);
    const QString got = FunctionModule::Base64(text);
    FUZZ_CHECK(got == expected,
               QStringLiteral("Base64(%1) = %2, expected %3").arg(Fuzz::shown(text), got, expected));
    // The stored form of an old password must read back through the platform decoder.
    const auto decoded = QByteArray::fromBase64Encoding(got.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    FUZZ_CHECK(decoded && *decoded == bytes, QStringLiteral("%1 does not decode").arg(got));
}

constexpr const char* kMonths[][12] = {
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    {"Gennaio", "Febbraio", "Marzo", "Aprile", "Maggio", "Giugno", "Luglio", "Agosto", "Settembre", "Ottobre",
     "Novembrer", "Dicembre"},
    {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"},
};

bool sameWord(const QString& a, const char* b) {
    return a.compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
}

int referenceMonth(const QString& word) {
    for (const auto& column : kMonths)
        for (int m = 0; m < 12; ++m)
            if (sameWord(word, column[m]))
                return m + 1;
    // The correct Italian spelling stands beside the historic "Novembrer".
    return sameWord(word, "Novembre") ? 11 : -1;
}

struct Team {
    const char* italian;
    const char* english;
    const char* picture;
};

constexpr Team kTeams[] = {
    {"Argentina", "Argentina", "Argentina"},
    {"Belgio", "Belgium", "Belgium"},
    {"Brasile", "Brazil", "Brazil"},
    {"Camerun", "Cameroon", "Cameroon"},
    {"Cina", "China", "China"},
    {"Costa Rica", "Costa Rica", "CostaRica"},
    {"Croazia", "Croatia", "Croatia"},
    {"Danimarca", "Denmark", "Denmark"},
    {"Ecuador", "Ecuador", "Ecuador"},
    {"Inghilterra", "England", "England"},
    {"Francia", "France", "France"},
    {"Germania", "Germany", "Germany"},
    {"Irlanda", "Rep. of Ireland", "Ireland"},
    {"Italia", "Italy", "Italy"},
    {"Giappone", "Japan", "Japan"},
    {"Corea del Sud", "Korea Republic", "SouthKorea"},
    {"Messico", "Mexico", "Mexico"},
    {"Nigeria", "Nigeria", "Nigeria"},
    {"Paraguay", "Paraguay", "Paraguay"},
    {"Polonia", "Poland", "Poland"},
    {"Portogallo", "Portugal", "Portugal"},
    {"Russia", "Russia", "Russia"},
    {"Arabia Saudita", "Saudi Arabia", "SaudiArabia"},
    {"Senegal", "Senegal", "Senegal"},
    {"Slovenia", "Slovenia", "Slovenia"},
    {"Sudafrica", "South Africa", "SouthAfrica"},
    {"Spagna", "Spain", "Spain"},
    {"Svezia", "Sweden", "Sweden"},
    {"Tunisia", "Tunisia", "Tunisia"},
    {"Turchia", "Turkey", "Turkey"},
    {"Uruguay", "Uruguay", "Uruguay"},
    {"USA", "USA", "UnitedStates"},
    {"Trinidad Tobago", "Trinidad Tobago", "Trinidadtobago"},
    {"Costa d'Avorio", "Cote d'Ivoire", "CotedIvoire"},
    {"Olanda", "Netherlands", "Netherlands"},
    {"Serbia Montenegro", "Serbia Montenegro", "SerbiaMontenegro"},
    {"Iran", "Iran", "Iran"},
    {"Angola", "Angola", "Angola"},
    {"Ghana", "Ghana", "Ghana"},
    {"Repubblica Ceca", "Czech Republic", "CzechRepublic"},
    {"Australia", "Australia", "Australia"},
    {"Svizzera", "Switzerland", "Switzerland"},
    {"Togo", "Togo", "Togo"},
    {"Ucraina", "Ukraine", "Ukraine"},
};

QString referenceFlag(const App& app, const QString& name) {
    const bool italian = app.AppLanguage == QLatin1String("IT");
    if (!italian && app.AppLanguage != QLatin1String("EN"))
        return {};
    for (const Team& team : kTeams)
        if (sameWord(name, italian ? team.italian : team.english))
            return QString::fromLatin1(team.picture);
    return sameWord(name, italian ? "pareggio ?!!!" : "draws ?!!!") ? QStringLiteral("BandieraAlert") : QString();
}

void checkLookups(const QString& word) {
    static App apps[3];
    static const bool opened = [] {
        apps[0].Open(QStringLiteral("EN"));
        apps[1].Open(QStringLiteral("IT"));
        apps[2].Open(QStringLiteral("DE"));
        return true;
    }();
    (void)opened;
    const int month = apps[0].NumeroMese(word);
    FUZZ_CHECK(month == referenceMonth(word),
               QStringLiteral("month of %1 is %2, expected %3").arg(Fuzz::shown(word)).arg(month).arg(referenceMonth(word)));
    for (const App& app : apps) {
        const QString flag = app.AssegnaBandiera(word);
        FUZZ_CHECK(flag == referenceFlag(app, word), QStringLiteral("%1 flag of %2 is %3, expected %4")
                                                         .arg(app.AppLanguage, Fuzz::shown(word), flag,
                                                              referenceFlag(app, word)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkBase64(text);
    for (const char* sep : {"<->", ":", " ", ","})
        checkFields(text, QLatin1String(sep));
    // Words as the readers cut them: the whole text, its ":" fields (time-zone page) and its words.
    checkLookups(text);
    static const QRegularExpression wordEnd(QStringLiteral("[: ,]"));
    for (const QString& word : text.split(wordEnd))
        checkLookups(word);
    // Last: an input that breaks a number rule has been through all the others.
    checkNumbers(text);
    return 0;
}
