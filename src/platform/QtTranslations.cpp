/*
 * Keeps at most one Qt Chinese translator installed, in function-static state together with the
 * language it serves. Any installed translator is removed before a new load. Language 1 is
 * recorded only after a load succeeds, so a failed load leaves Qt's texts untranslated.
 */
#include "platform/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace torvane::platform {

namespace {

constexpr const char* kQtCatalogue = "qtbase_zh_CN";
// Where Debian's Qt 6 translations package puts them, in case Qt was built to look elsewhere.
constexpr const char* kSystemFolder = "/usr/share/qt6/translations";

struct Installed {
    std::unique_ptr<QTranslator> translator;
    int language = 0;
};

Installed& State() {
    static Installed state;
    return state;
}

std::unique_ptr<QTranslator> LoadChinese() {
    auto translator = std::make_unique<QTranslator>();
    const QString name = QString::fromLatin1(kQtCatalogue);
    // The folder Qt was built with is tried first, and the system folder only as a fallback.
    if (translator->load(name, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator->load(name, QString::fromLatin1(kSystemFolder))) {
        return translator;
    }
    return nullptr;
}

}  // namespace

bool ApplyQtTranslations(std::uint8_t language) {
    Installed& state = State();
    const int wanted = language == 1 ? 1 : 0;
    // Chinese counts as applied only with a translator in hand, so a call after a failed load
    // tries again.
    if (state.language == wanted && (wanted == 0 || state.translator != nullptr)) {
        return true;
    }
    if (state.translator != nullptr) {
        QCoreApplication::removeTranslator(state.translator.get());
        state.translator.reset();
    }
    state.language = 0;
    if (wanted == 0) {
        return true;
    }
    state.translator = LoadChinese();
    if (state.translator == nullptr) {
        return false;
    }
    QCoreApplication::installTranslator(state.translator.get());
    state.language = 1;
    return true;
}

}  // namespace torvane::platform
