; SPDX-FileCopyrightText: The Strahomir authors
; SPDX-License-Identifier: GPL-3.0-or-later

; The installer's and the uninstaller's own Ukrainian texts for the pages of
; the Modern UI and the choice of users, beside Ukrainian.nlf.
!insertmacro LANGFILE "Ukrainian" = "Українська" "Ukrayins'ka"

!ifdef MUI_WELCOMEPAGE
  ${LangFileString} MUI_TEXT_WELCOME_INFO_TITLE "Встановлення програми $(^NameDA)"
  ${LangFileString} MUI_TEXT_WELCOME_INFO_TEXT "Ця програма встановить $(^NameDA) на ваш комп'ютер.$\r$\n$\r$\n$_CLICK"
!endif

!ifdef MUI_UNWELCOMEPAGE
  ${LangFileString} MUI_UNTEXT_WELCOME_INFO_TITLE "Видалення програми $(^NameDA)"
  ${LangFileString} MUI_UNTEXT_WELCOME_INFO_TEXT "Ця програма видалить $(^NameDA) з вашого комп'ютера.$\r$\n$\r$\n$_CLICK"
!endif

!ifdef MUI_LICENSEPAGE
  ${LangFileString} MUI_TEXT_LICENSE_TITLE "Ліцензійна угода"
  ${LangFileString} MUI_TEXT_LICENSE_SUBTITLE "Прочитайте умови ліцензії, перш ніж встановлювати $(^NameDA)."
  ${LangFileString} MUI_INNERTEXT_LICENSE_BOTTOM "Якщо ви приймаєте умови угоди, натисніть «Приймаю». Без цього $(^NameDA) не буде встановлено."
  ${LangFileString} MUI_INNERTEXT_LICENSE_BOTTOM_CHECKBOX "Якщо ви приймаєте умови угоди, позначте прапорець нижче. Без цього $(^NameDA) не буде встановлено. $_CLICK"
  ${LangFileString} MUI_INNERTEXT_LICENSE_BOTTOM_RADIOBUTTONS "Якщо ви приймаєте умови угоди, виберіть перший варіант нижче. Без цього $(^NameDA) не буде встановлено. $_CLICK"
!endif

!ifdef MUI_UNLICENSEPAGE
  ${LangFileString} MUI_UNTEXT_LICENSE_TITLE "Ліцензійна угода"
  ${LangFileString} MUI_UNTEXT_LICENSE_SUBTITLE "Прочитайте умови ліцензії, перш ніж видаляти $(^NameDA)."
  ${LangFileString} MUI_UNINNERTEXT_LICENSE_BOTTOM "Якщо ви приймаєте умови угоди, натисніть «Приймаю». Без цього $(^NameDA) не буде видалено."
  ${LangFileString} MUI_UNINNERTEXT_LICENSE_BOTTOM_CHECKBOX "Якщо ви приймаєте умови угоди, позначте прапорець нижче. Без цього $(^NameDA) не буде видалено. $_CLICK"
  ${LangFileString} MUI_UNINNERTEXT_LICENSE_BOTTOM_RADIOBUTTONS "Якщо ви приймаєте умови угоди, виберіть перший варіант нижче. Без цього $(^NameDA) не буде видалено. $_CLICK"
!endif

!ifdef MUI_LICENSEPAGE | MUI_UNLICENSEPAGE
  ${LangFileString} MUI_INNERTEXT_LICENSE_TOP "Щоб прочитати угоду далі, натисніть Page Down."
!endif

!ifdef MUI_COMPONENTSPAGE
  ${LangFileString} MUI_TEXT_COMPONENTS_TITLE "Складники"
  ${LangFileString} MUI_TEXT_COMPONENTS_SUBTITLE "Виберіть, які складники програми $(^NameDA) встановити."
!endif

!ifdef MUI_UNCOMPONENTSPAGE
  ${LangFileString} MUI_UNTEXT_COMPONENTS_TITLE "Складники"
  ${LangFileString} MUI_UNTEXT_COMPONENTS_SUBTITLE "Виберіть, які складники програми $(^NameDA) видалити."
!endif

!ifdef MUI_COMPONENTSPAGE | MUI_UNCOMPONENTSPAGE
  ${LangFileString} MUI_INNERTEXT_COMPONENTS_DESCRIPTION_TITLE "Опис"
  !ifndef NSIS_CONFIG_COMPONENTPAGE_ALTERNATIVE
    ${LangFileString} MUI_INNERTEXT_COMPONENTS_DESCRIPTION_INFO "Наведіть вказівник на складник, щоб побачити його опис."
  !else
    ${LangFileString} MUI_INNERTEXT_COMPONENTS_DESCRIPTION_INFO "Виберіть складник, щоб побачити його опис."
  !endif
!endif

!ifdef MUI_DIRECTORYPAGE
  ${LangFileString} MUI_TEXT_DIRECTORY_TITLE "Тека встановлення"
  ${LangFileString} MUI_TEXT_DIRECTORY_SUBTITLE "Виберіть теку, у яку встановити $(^NameDA)."
!endif

!ifdef MUI_UNDIRECTORYPAGE
  ${LangFileString} MUI_UNTEXT_DIRECTORY_TITLE "Тека"
  ${LangFileString} MUI_UNTEXT_DIRECTORY_SUBTITLE "Виберіть теку, з якої видалити $(^NameDA)."
!endif

!ifdef MUI_INSTFILESPAGE
  ${LangFileString} MUI_TEXT_INSTALLING_TITLE "Встановлення"
  ${LangFileString} MUI_TEXT_INSTALLING_SUBTITLE "Зачекайте, поки $(^NameDA) встановлюється."
  ${LangFileString} MUI_TEXT_FINISH_TITLE "Встановлення завершено"
  ${LangFileString} MUI_TEXT_FINISH_SUBTITLE "$(^NameDA) встановлено."
  ${LangFileString} MUI_TEXT_ABORT_TITLE "Встановлення перервано"
  ${LangFileString} MUI_TEXT_ABORT_SUBTITLE "$(^NameDA) не встановлено."
!endif

!ifdef MUI_UNINSTFILESPAGE
  ${LangFileString} MUI_UNTEXT_UNINSTALLING_TITLE "Видалення"
  ${LangFileString} MUI_UNTEXT_UNINSTALLING_SUBTITLE "Зачекайте, поки $(^NameDA) видаляється."
  ${LangFileString} MUI_UNTEXT_FINISH_TITLE "Видалення завершено"
  ${LangFileString} MUI_UNTEXT_FINISH_SUBTITLE "$(^NameDA) видалено."
  ${LangFileString} MUI_UNTEXT_ABORT_TITLE "Видалення перервано"
  ${LangFileString} MUI_UNTEXT_ABORT_SUBTITLE "$(^NameDA) видалено не повністю."
!endif

!ifdef MUI_FINISHPAGE
  ${LangFileString} MUI_TEXT_FINISH_INFO_TITLE "$(^NameDA) встановлено"
  ${LangFileString} MUI_TEXT_FINISH_INFO_TEXT "$(^NameDA) встановлено на ваш комп'ютер.$\r$\n$\r$\nНатисніть «Готово», щоб закрити програму встановлення."
  ${LangFileString} MUI_TEXT_FINISH_INFO_REBOOT "Щоб завершити встановлення програми $(^NameDA), комп'ютер треба перезавантажити. Перезавантажити його зараз?"
!endif

!ifdef MUI_UNFINISHPAGE
  ${LangFileString} MUI_UNTEXT_FINISH_INFO_TITLE "$(^NameDA) видалено"
  ${LangFileString} MUI_UNTEXT_FINISH_INFO_TEXT "$(^NameDA) видалено з вашого комп'ютера.$\r$\n$\r$\nНатисніть «Готово», щоб закрити програму видалення."
  ${LangFileString} MUI_UNTEXT_FINISH_INFO_REBOOT "Щоб завершити видалення програми $(^NameDA), комп'ютер треба перезавантажити. Перезавантажити його зараз?"
!endif

!ifdef MUI_FINISHPAGE | MUI_UNFINISHPAGE
  ${LangFileString} MUI_TEXT_FINISH_REBOOTNOW "Перезавантажити зараз"
  ${LangFileString} MUI_TEXT_FINISH_REBOOTLATER "Перезавантажити пізніше"
  ${LangFileString} MUI_TEXT_FINISH_RUN "&Запустити $(^NameDA)"
  ${LangFileString} MUI_TEXT_FINISH_SHOWREADME "&Показати опис програми"
  ${LangFileString} MUI_BUTTONTEXT_FINISH "&Готово"
!endif

!ifdef MUI_STARTMENUPAGE
  ${LangFileString} MUI_TEXT_STARTMENU_TITLE "Тека в меню «Пуск»"
  ${LangFileString} MUI_TEXT_STARTMENU_SUBTITLE "Виберіть теку меню «Пуск» для ярликів програми $(^NameDA)."
  ${LangFileString} MUI_INNERTEXT_STARTMENU_TOP "Виберіть теку меню «Пуск», у якій створити ярлики програми, або введіть назву нової теки."
  ${LangFileString} MUI_INNERTEXT_STARTMENU_CHECKBOX "Не створювати ярликів"
!endif

!ifdef MUI_UNCONFIRMPAGE
  ${LangFileString} MUI_UNTEXT_CONFIRM_TITLE "Видалення програми $(^NameDA)"
  ${LangFileString} MUI_UNTEXT_CONFIRM_SUBTITLE "$(^NameDA) буде видалено з вашого комп'ютера."
!endif

!ifdef MUI_ABORTWARNING
  ${LangFileString} MUI_TEXT_ABORTWARNING "Перервати встановлення програми $(^Name)?"
!endif

!ifdef MUI_UNABORTWARNING
  ${LangFileString} MUI_UNTEXT_ABORTWARNING "Перервати видалення програми $(^Name)?"
!endif

!ifdef MULTIUSER_INSTALLMODEPAGE
  ${LangFileString} MULTIUSER_TEXT_INSTALLMODE_TITLE "Для кого встановити"
  ${LangFileString} MULTIUSER_TEXT_INSTALLMODE_SUBTITLE "Виберіть, для кого встановити $(^NameDA)."
  ${LangFileString} MULTIUSER_INNERTEXT_INSTALLMODE_TOP "$(^NameDA) можна встановити лише для вас або для всіх користувачів цього комп'ютера. $(^ClickNext)"
  ${LangFileString} MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS "Для всіх користувачів цього комп'ютера"
  ${LangFileString} MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER "Лише для мене"
!endif
