/*
 * Builds the list of keys as one text from a single table, so the shown and the spoken version
 * keep the same rows in the same order; they differ in the key names, the closing hint and the
 * separator. Both public functions go through join(), which keeps no state and makes the text anew
 * at each call.
 */
#include "keyhelp.h"

#include <QStringList>

namespace {

struct Line
{
    const char16_t *keys; // as printed on the keys
    const char16_t *spokenKeys;
    const char16_t *what;
};

// No lone «к» or «в» before a word: espeak-ng spells them as letters.
constexpr Line Lines[] = {
    { u"F6", u"Эф шесть", u"переход: названия, формулы, кнопки (первой — «Я готов!»)" },
    { u"Shift+F6", u"Шифт эф шесть", u"переход обратно" },
    { u"Стрелки", u"Стрелки", u"следующее или предыдущее название или формула" },
    { u"Пробел или Enter", u"Пробел или энтер",
      u"на названии — взять его, на формуле — положить рядом взятое название" },
    { u"Esc", u"Эскейп", u"выйти из названий и формул" },
    { u"Tab", u"Таб", u"кнопки и поле имени" },
    { u"Page Down, Page Up", u"Пейдж даун, пейдж ап", u"прокрутить окно вниз или вверх" },
    { u"Shift+Page Down, Shift+Page Up", u"Шифт пейдж даун, шифт пейдж ап",
      u"прокрутить окно вправо или влево" },
    { u"Ctrl+End, Ctrl+Home", u"Контрол энд, контрол хоум", u"конец или начало окна" },
    { u"F1", u"Эф один", u"эта справка" },
};

QString join(bool spoken)
{
    QStringList lines { QStringLiteral("Клавиши:") };
    for (const Line &line : Lines) {
        // The full stop keeps the rows apart as sentences when the spoken version joins them with
        // spaces: the last row gives «F1 — эта справка.» when shown and «Эф один — эта справка.»
        // when spoken.
        lines.append(QString::fromUtf16(spoken ? line.spokenKeys : line.keys)
                     + QStringLiteral(" — ") + QString::fromUtf16(line.what) + u'.');
    }
    // How the test ends, and the one button that ends the program.
    lines.append(spoken ? QStringLiteral("Закончить: эф шесть до кнопок, «Я готов!», энтер.")
                        : QStringLiteral("Закончить: F6 до кнопок, «Я готов!», Enter."));
    lines.append(QStringLiteral("«Выход» сразу закрывает программу, без вопросов."));
    return lines.join(spoken ? QStringLiteral(" ") : QStringLiteral("\n"));
}

} // namespace

QString keyHelpText()
{
    return join(false);
}

QString spokenKeyHelpText()
{
    return join(true);
}
