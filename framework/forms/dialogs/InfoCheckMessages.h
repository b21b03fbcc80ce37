#pragma once

#include <QString>

// The message helpers that show the information-check window instead of the system message
// box. They keep the names of the box helpers, so they live apart from them.
namespace fw::forms::infocheck {

// Shows the window with caption, text and switch sum (see TFrMsgInfoCheck) and answers 6 for
// Yes or Aceptar, 7 for No, 2 for Cancelar, 0 otherwise. Answered by the current message
// responder when one is installed; when no window can be shown either, the preselected button
// answers.
int ShowInfoCheck(const QString& caption, const QString& text, bool html, int width, int sum);

// "Atención", warning icon, Aceptar.
void ShowInformation(const QString& text);
// Five short high beeps, then "Error" with the error icon and Aceptar.
void ShowError(const QString& text);
// Yes / No with the warning icon and No preselected; an empty title becomes "Atención". True
// for Yes.
bool AskYesNo(const QString& title, const QString& text, bool html = false, int width = 0);
// "Confirmación", Yes / No with the question icon and Yes preselected. True for Yes.
bool AskConfirmation(const QString& text, bool html = false, int width = 0);

}  // namespace fw::forms::infocheck
