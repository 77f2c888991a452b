// SPDX-License-Identifier: GPL-3.0-or-later
// The window in each language it is translated into: menus, tabs, buttons,
// dialogs and messages follow; what it reads and writes does not.
#include <QMenu>
#include <QTabWidget>

#include "app/language.h"
#include "app/setup_history.h"
#include "form_fixture.h"
#include "score/setup.h"

namespace sonorix {
namespace {

// Checks the window against its translations by building a real form for German, French and
// Spanish and comparing chosen texts with the row for that language. Both parameterized tests
// install the language on the application before they construct the form, then read the form's
// widgets. One compares captions and messages, the other compares the setup with that of a form
// built before any installation. Two plain tests cover a choice without a translation and the
// early search for the language argument.
struct LanguageCase {
    const char* language;
    const char* file;      // the File menu
    const char* edit;      // the Edit menu
    const char* play;      // the Play command
    const char* firstTab;  // the first page
    const char* loop;      // a switch
    const char* stopped;   // the run's status panel
    const char* close;     // the question before closing
    const char* nothing;   // what Play says with no data
};

class WindowLanguageTest : public ::testing::TestWithParam<LanguageCase> {
protected:
    static Ui::TForm1& ui(TForm1& form) { return *form.ui(); }
};

TEST_P(WindowLanguageTest, ShowsEveryTextInTheLanguage) {
    const LanguageCase& c = GetParam();
    Languages languages(std::string(c.language));
    // Stops here if the language did not load, since every text below would then fail for that one
    // reason.
    ASSERT_EQ(languages.language(), QString::fromLatin1(c.language));
    languages.install(*QCoreApplication::instance());
    testing::FakeEnvironment env;
    TForm1 form(env.deps());
    EXPECT_EQ(ui(form).File1->title(), QString::fromUtf8(c.file));
    EXPECT_EQ(form.findChild<QMenu*>("Edit1")->title(), QString::fromUtf8(c.edit));
    EXPECT_EQ(ui(form).AcPlay->text(), QString::fromUtf8(c.play));
    EXPECT_EQ(ui(form).PageControl1->tabText(0), QString::fromUtf8(c.firstTab));
    EXPECT_EQ(ui(form).cbLoop->text(), QString::fromUtf8(c.loop));
    EXPECT_EQ(form.statusPanelText(1), QString::fromUtf8(c.stopped));
    // No data is loaded, so Play answers with a status message that names the menu path to load
    // some.
    ui(form).AcPlay->trigger();
    EXPECT_EQ(form.statusMessage(), QString::fromUtf8(c.nothing));
    form.AcCloseExecute();
    // The index below needs one question to exist, so a missing one ends the test.
    ASSERT_EQ(env.dialogs.questions.size(), 1);
    EXPECT_EQ(env.dialogs.questions[0], QString::fromUtf8(c.close));
}

TEST_P(WindowLanguageTest, KeepsTheSetupAsEnglishDoes) {
    // Read inside a lambda so that the English form and its environment are gone before the
    // translation is installed.
    const sonorix::Setup english = [] {
        testing::FakeEnvironment englishEnv;
        return TForm1(englishEnv.deps()).ReadSetup();
    }();
    Languages languages(std::string(GetParam().language));
    languages.install(*QCoreApplication::instance());
    testing::FakeEnvironment env;
    TForm1 form(env.deps());
    // The tables' note names and the fields' numbers are data, never translated.
    EXPECT_EQ(form.ReadSetup(), english);
    // German calls B natural H, and French and Spanish say do, re, mi, so a translated table would
    // differ here.
    EXPECT_EQ(ui(form).MemoDef->toPlainText(), "0=C4\n1=D4\n2=E4\n3=F4\n4=G4\n5=A4\n6=B4\n7=C5\n8=D5\n9=E5");
    EXPECT_EQ(ui(form).EditNoteTo->text(), "500");
}

// The last argument names each run by its language code, so a failure shows as de, fr or es.
INSTANTIATE_TEST_SUITE_P(
    Languages, WindowLanguageTest,
    ::testing::Values(
        LanguageCase{"de", "&Datei", "&Bearbeiten", "Wiedergabe", "Hauptregler", "Schleife", "STOPP", "Programm beenden?",
                     "Keine Daten geladen: Datei → Vordefinierte PI-Daten laden (Strg+Q)"},
        LanguageCase{"fr", "&Fichier", "&Édition", "Lecture", "Commandes principales", "Boucle", "ARRÊT",
                     "Quitter l’application ?",
                     "Aucune donnée chargée : Fichier → Charger les données PI prédéfinies (Ctrl+Q)"},
        LanguageCase{"es", "&Archivo", "&Editar", "Reproducir", "Controles principales", "Bucle", "DETENIDO",
                     "¿Cerrar la aplicación?", "No hay datos cargados: Archivo → Cargar datos PI predefinidos (Ctrl+Q)"}),
    [](const auto& p) { return std::string(p.param.language); });

// Italian has no translation here: like English it reports an empty language and hands the source
// text back.
TEST(WindowLanguage, EnglishAndUntranslatedLanguagesLoadNothing) {
    for (const char* choice : {"en", "it"}) {
        const Languages languages{std::string(choice)};
        EXPECT_TRUE(languages.language().isEmpty()) << choice;
        EXPECT_EQ(languages.translate("TForm1", "Play"), "Play") << choice;
    }
}

TEST(WindowLanguage, ArgumentIsFoundBeforeParsing) {
    // The unknown option after the language must not hide it.
    const char* withLang[] = {"sonorix", "--pi", "--lang", "fr", "--bogus"};
    EXPECT_EQ(LanguageArgument(5, const_cast<char**>(withLang)), "fr");
    // With no value after it, the option counts as not given, and nothing past the end of the
    // array is taken.
    const char* dangling[] = {"sonorix", "--lang"};
    EXPECT_EQ(LanguageArgument(2, const_cast<char**>(dangling)), std::nullopt);
}

}  // namespace
}  // namespace sonorix
