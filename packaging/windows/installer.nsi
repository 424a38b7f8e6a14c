; SPDX-FileCopyrightText: The Strahomir authors
; SPDX-License-Identifier: GPL-3.0-or-later

; The installer of Страхомір for 64-bit Windows, built by makensis from
; packaging/windows/CMakeLists.txt with VERSION, EXE, LICENCE, ICON, LANGDIR,
; RUNNING_MUTEX and OUTFILE defined.
;
; It installs for the user who runs it, with no administrator rights: the
; program under the user's own programs folder, the Start-menu shortcut and the
; entry of the list of installed programs in the user's profile and registry.
; With /ALLUSERS, or the choice on its first page when it runs elevated, it
; installs for every user of the computer instead (Program Files, the common
; Start menu, HKLM). An earlier install, in either place, is removed first, so
; that there is one copy and one entry. While the program runs it changes
; nothing: it asks to close the program, and in silent mode it ends with status
; 2. The uninstaller removes what the installer made, the folders too, and
; likewise refuses to run while the program does.
;
; Exit status: 0 done, 1 cancelled by the user, 2 the program is running or an
; earlier copy could not be removed, 740 administrator rights are needed.
Unicode true
Target amd64-unicode
; The installer's own manifest: common controls 6, DPI awareness, every
; Windows from Vista on.
XPStyle on
ManifestDPIAware true
ManifestSupportedOS all
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "MUI2.nsh"
!include "nsDialogs.nsh"

!define PRODUCT "Страхомір"
!define PUBLISHER "The Strahomir authors"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Strahomir"
!define FOLDER "Страхомір"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"
!define STATUS_RUNNING 2
!define STATUS_NEEDS_ADMIN 740

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails nevershow
ShowUninstDetails nevershow

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

Var Admin        ; 1 when the installer runs with administrator rights
Var AllUsers     ; 1 to install for every user
Var AskedFor     ; 1 when /ALLUSERS was given
Var GivenDir     ; 1 when /D= named the folder
Var ModeAll      ; the radio buttons of the users page
Var ModeMe

Page custom UsersPage UsersPageLeave
!define MUI_PAGE_CUSTOMFUNCTION_PRE DirectoryPre
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartProgram
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; Our own texts, not NSIS's stock Ukrainian ones, those of the users page too.
!define MULTIUSER_INSTALLMODEPAGE
!insertmacro MUI_LANGUAGEEX "${LANGDIR}" "Ukrainian"

VIAddVersionKey /LANG=${LANG_UKRAINIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_UKRAINIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_UKRAINIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_UKRAINIAN} "FileDescription" "Встановлення програми ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=${LANG_UKRAINIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_UKRAINIAN} "LegalCopyright" "© ${PUBLISHER}"

LangString RunningText ${LANG_UKRAINIAN} "${PRODUCT} зараз працює. Закрийте вікно програми й натисніть «Повторити» або натисніть «Скасувати»."
LangString AllUsersNeedsAdmin ${LANG_UKRAINIAN} "Щоб встановити ${PRODUCT} для всіх користувачів, запустіть програму встановлення від імені адміністратора."
LangString EarlierNeedsAdmin ${LANG_UKRAINIAN} "${PRODUCT} уже встановлено для всіх користувачів у теці «$R0». Щоб замінити цю копію, запустіть програму встановлення від імені адміністратора."
LangString EarlierStays ${LANG_UKRAINIAN} "Не вдалося видалити попередню копію програми ${PRODUCT} з теки «$R0». Нічого не встановлено."
LangString UninstallNeedsAdmin ${LANG_UKRAINIAN} "${PRODUCT} встановлено для всіх користувачів. Видалити його може лише адміністратор: запустіть видалення від імені адміністратора."
LangString ProgramStays ${LANG_UKRAINIAN} "Не вдалося видалити «$INSTDIR\strahomir.exe». Закрийте ${PRODUCT} і запустіть видалення ще раз."

; Whether the program runs: the mutex it holds while it does exists. A mutex
; of another user's program that this one may not open exists too.
!macro IsRunning RESULT
  System::Call "kernel32::OpenMutexW(i 0x00100000, i 0, w '${RUNNING_MUTEX}') p.r0 ?e"
  Pop $1
  StrCpy ${RESULT} 0
  ${If} $0 P<> 0
    System::Call "kernel32::CloseHandle(p r0)"
    StrCpy ${RESULT} 1
  ${ElseIf} $1 = 5
    StrCpy ${RESULT} 1
  ${EndIf}
!macroend

; Asks to close the running program until it is closed; cancelled, or silent,
; ends with STATUS_RUNNING before anything is changed.
!macro WaitTillClosed UN
  Function ${UN}WaitTillClosed
    Push $0
    Push $1
    Push $2
    ${Do}
      !insertmacro IsRunning $2
      ${If} $2 = 0
        ${Break}
      ${EndIf}
      MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RunningText)" /SD IDCANCEL IDRETRY retry
      SetErrorLevel ${STATUS_RUNNING}
      Quit
      retry:
    ${Loop}
    Pop $2
    Pop $1
    Pop $0
  FunctionEnd
!macroend
!insertmacro WaitTillClosed ""
!insertmacro WaitTillClosed "un."

; Shown and ended with STATUS_NEEDS_ADMIN.
!macro NeedsAdmin TEXT
  MessageBox MB_OK|MB_ICONSTOP "${TEXT}" /SD IDOK
  SetErrorLevel ${STATUS_NEEDS_ADMIN}
  Quit
!macroend

; The folder of the install for every user or for this one, unless /D= named one.
Function ChooseFolder
  ${If} $GivenDir = 1
    Return
  ${EndIf}
  ${If} $AllUsers = 1
    SetShellVarContext all
    ReadRegStr $INSTDIR HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $INSTDIR == ""
      StrCpy $INSTDIR "$PROGRAMFILES64\${FOLDER}"
    ${EndIf}
  ${Else}
    SetShellVarContext current
    ReadRegStr $INSTDIR HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $INSTDIR == ""
      GetKnownFolderPath $INSTDIR {5CD7AEE2-2219-4A67-B85D-6C9CE15660CB} ; the user's programs
      ${If} $INSTDIR == ""
        StrCpy $INSTDIR "$LOCALAPPDATA\Programs"
      ${EndIf}
      StrCpy $INSTDIR "$INSTDIR\${FOLDER}"
    ${EndIf}
  ${EndIf}
FunctionEnd

Function SetContext
  ${If} $AllUsers = 1
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
FunctionEnd

Function .onInit
  SetRegView 64
  StrCpy $GivenDir 0
  ${If} $INSTDIR != ""
    StrCpy $GivenDir 1
  ${EndIf}
  StrCpy $Admin 0
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    StrCpy $Admin 1
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/ALLUSERS" $1
  ${If} ${Errors}
    StrCpy $AskedFor 0
    ; An install for every user is kept so when it can be.
    ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $R0 != ""
    ${AndIf} $Admin = 1
      StrCpy $AllUsers 1
    ${Else}
      StrCpy $AllUsers 0
    ${EndIf}
  ${Else}
    StrCpy $AskedFor 1
    StrCpy $AllUsers 1
    ${If} $Admin = 0
      !insertmacro NeedsAdmin "$(AllUsersNeedsAdmin)"
    ${EndIf}
  ${EndIf}
  Call CheckEarlier
  Call ChooseFolder
  Call WaitTillClosed
FunctionEnd

; An earlier install for every user can be replaced by administrators only.
Function CheckEarlier
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 != ""
  ${AndIf} $Admin = 0
    !insertmacro NeedsAdmin "$(EarlierNeedsAdmin)"
  ${EndIf}
FunctionEnd

; For whom: shown only to an administrator who did not say /ALLUSERS.
Function UsersPage
  ${If} $Admin = 0
  ${OrIf} $AskedFor = 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "$(MULTIUSER_TEXT_INSTALLMODE_TITLE)" "$(MULTIUSER_TEXT_INSTALLMODE_SUBTITLE)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 2u 100% 30u "$(MULTIUSER_INNERTEXT_INSTALLMODE_TOP)"
  Pop $0
  ${NSD_CreateRadioButton} 15u 40u -15u 12u "$(MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER)"
  Pop $ModeMe
  ${NSD_CreateRadioButton} 15u 58u -15u 12u "$(MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS)"
  Pop $ModeAll
  ${If} $AllUsers = 1
    ${NSD_Check} $ModeAll
  ${Else}
    ${NSD_Check} $ModeMe
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function UsersPageLeave
  ${NSD_GetState} $ModeAll $0
  ${If} $0 = ${BST_CHECKED}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call ChooseFolder
FunctionEnd

Function DirectoryPre
  Call SetContext
FunctionEnd

Function StartProgram
  Exec '"$INSTDIR\strahomir.exe"'
FunctionEnd

; Removes the copy of the install recorded in the key ROOT (HKLM or HKCU), if
; it is another than the one being made: its uninstaller, run in place and
; waited for, then the uninstaller itself and the folders it leaves.
!macro RemoveEarlier ROOT ALL
  ReadRegStr $R0 ${ROOT} "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $R1 ${ROOT} "${UNINSTALL_KEY}" "MadeFolder"
  ${If} $R0 != ""
    ${If} $R0 != $INSTDIR
    ${OrIf} $AllUsers != ${ALL}
      ${If} ${FileExists} "$R0\uninstall.exe"
        ClearErrors
        ExecWait '"$R0\uninstall.exe" /S _?=$R0' $0
        ${If} ${Errors}
        ${OrIf} $0 != 0
          MessageBox MB_OK|MB_ICONSTOP "$(EarlierStays)" /SD IDOK
          SetErrorLevel ${STATUS_RUNNING}
          Quit
        ${EndIf}
        ; Run in place, it could not remove itself.
        Delete "$R0\uninstall.exe"
      ${Else}
        ; A copy whose uninstaller is gone: its files and entry go here.
        Delete "$R0\strahomir.exe"
        Delete "$R0\LICENSE.txt"
        DeleteRegKey ${ROOT} "${UNINSTALL_KEY}"
      ${EndIf}
      RMDir "$R0"
      Push $R0
      Push $R1
      Call RemoveMadeFolders
      ReadRegStr $0 ${ROOT} "${UNINSTALL_KEY}" "InstallLocation"
      ${If} ${FileExists} "$R0\strahomir.exe"
      ${OrIf} $0 != ""
        MessageBox MB_OK|MB_ICONSTOP "$(EarlierStays)" /SD IDOK
        SetErrorLevel ${STATUS_RUNNING}
        Quit
      ${EndIf}
    ${EndIf}
  ${EndIf}
!macroend

; FOLDER MADE on the stack: removes, each if empty, the folders above FOLDER
; up to MADE, the topmost the installer made (none when MADE is empty).
!macro RemoveMadeFolders UN
  Function ${UN}RemoveMadeFolders
    Exch $1 ; made
    Exch
    Exch $0 ; folder
    Push $2
    ${If} $1 != ""
      StrCpy $2 $0
      ${Do}
        RMDir $2
        ${If} $2 == $1
        ${OrIf} $2 == ""
          ${Break}
        ${EndIf}
        ${GetParent} $2 $2
      ${Loop}
    ${EndIf}
    Pop $2
    Pop $0
    Pop $1
  FunctionEnd
!macroend
!insertmacro RemoveMadeFolders ""
!insertmacro RemoveMadeFolders "un."

Section "${PRODUCT}"
  Call SetContext
  Call WaitTillClosed
  ; The same folder again keeps what the first install made.
  StrCpy $R2 ""
  ${If} $AllUsers = 1
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
      ReadRegStr $R2 HKLM "${UNINSTALL_KEY}" "MadeFolder"
    ${EndIf}
  ${Else}
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
      ReadRegStr $R2 HKCU "${UNINSTALL_KEY}" "MadeFolder"
    ${EndIf}
  ${EndIf}
  !insertmacro RemoveEarlier HKLM 1
  !insertmacro RemoveEarlier HKCU 0
  Call SetContext

  ; The topmost folder this install makes, for the uninstaller to remove.
  StrCpy $0 $INSTDIR
  ${Do}
    ${If} ${FileExists} "$0\*.*"
      ${Break}
    ${EndIf}
    StrCpy $R2 $0
    ${GetParent} $0 $0
  ${LoopUntil} $0 == ""

  SetOutPath "$INSTDIR"
  File "/oname=strahomir.exe" "${EXE}"
  File "/oname=LICENSE.txt" "${LICENCE}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\strahomir.exe" "" "$INSTDIR\strahomir.exe" 0

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\strahomir.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "MadeFolder" "$R2"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; The uninstaller serves the install it sits in: for every user when HKLM
; records this folder, else for this user.
Function un.onInit
  SetRegView 64
  StrCpy $AllUsers 0
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    StrCpy $AllUsers 1
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 != "Admin"
      !insertmacro NeedsAdmin "$(UninstallNeedsAdmin)"
    ${EndIf}
    SetShellVarContext all
  ${Else}
    SetShellVarContext current
  ${EndIf}
  Call un.WaitTillClosed
FunctionEnd

Section "Uninstall"
  Call un.WaitTillClosed
  ClearErrors
  Delete "$INSTDIR\strahomir.exe"
  ${If} ${FileExists} "$INSTDIR\strahomir.exe"
    MessageBox MB_OK|MB_ICONSTOP "$(ProgramStays)" /SD IDOK
    SetErrorLevel ${STATUS_RUNNING}
    Quit
  ${EndIf}
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "MadeFolder"
  ${GetParent} "$INSTDIR" $1
  ${If} $0 != $INSTDIR
    Push $1
    Push $0
    Call un.RemoveMadeFolders
  ${EndIf}
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
