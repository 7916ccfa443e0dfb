#pragma once

#include <QString>

namespace ui {

// The application's title from the name it was started under: the file name without its folder,
// cut at the first dot, every character after the first in lower case ("C:\\X\\QUIZ.EXE" ->
// "Quiz").
QString applicationTitle(const QString &startedAs);

} // namespace ui
