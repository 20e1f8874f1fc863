#include "data/app.h"

#include "data/text_rules.h"

#include <QDir>

App* App::s_current = nullptr;

App::App() {
    s_current = this;
}

App::~App() {
    if (s_current == this)
        s_current = nullptr;
}

App* App::current() {
    return s_current;
}

QString App::databasePath() const {
    return QDir(dataDir).filePath(NomeDB);
}

bool App::isEnglish() const {
    return TextRules::equalsCI(AppLanguage, u"EN");
}

bool App::isItalian() const {
    return TextRules::equalsCI(AppLanguage, u"IT");
}
