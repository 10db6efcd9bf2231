; The Orvane installer, in English and French: orvane.exe, its help, its
; licence and the notices of the libraries linked into it, a
; Start menu shortcut and an entry in Apps & features, either just for the
; user running it (no administrator rights: %LOCALAPPDATA%\Programs\Orvane,
; the user's Start menu, HKCU) or for everyone (Program Files, all users'
; Start menu, HKLM, after the UAC prompt). The program is x86-64 only, so
; the installer is too.
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.1.0.0 -DPROGRAM=orvane.exe
;            -DLICENSE=LICENSE.txt -DNOTICES=THIRD-PARTY-NOTICES.txt [-DHELP=OrvaneBg.chm] [-DICON=orvane.ico] -DOUTFILE=orvane-setup-0.1.0.0.exe orvane.nsi
;
; The build (cmake/packaging.cmake) passes these. Command line:
;   /S [/CurrentUser | /AllUsers] [/D=folder]   silent install, just for the
;       user (the default) or for everyone; it starts the program only when
;       it closed a running one. Unelevated, /S /AllUsers ends with 740
;       (ERROR_ELEVATION_REQUIRED): a silent install asks nobody for rights.
;   uninstall.exe /S [/RemoveSettings]   silent uninstall, keeping the
;       user's settings unless told otherwise.
;   /NOUSERSTEPS   with /S /AllUsers: the install for everyone that an
;       unelevated installer starts elevated. The account it runs as may be
;       an administrator's who typed their password for the user (UAC over
;       the shoulder): it leaves that account's profile alone (no start-up
;       entry, no program started), as the unelevated installer does those
;       steps for the user running it.

Target amd64-unicode

!ifndef VERSION | PROGRAM | OUTFILE
  !error "VERSION, PROGRAM and OUTFILE must be defined (-DVERSION=... -DPROGRAM=... -DOUTFILE=...)"
!endif

; -DSIGN=sign-release.sh (the build passes it when given a certificate): the
; uninstaller is signed before it is packed, and the installer once written.
!ifdef SIGN
  !uninstfinalize '"${SIGN}" "%1"' = 0
  !finalize '"${SIGN}" "%1"' = 0
  ; The plug-ins the installer and the uninstaller extract and load (System,
  ; UserInfo, nsDialogs) are signed too: signed copies of NSIS's own, in a
  ; folder beside the installer, take their place (the last plug-in folder
  ; named wins).
  !define SIGNED_PLUGINS "${OUTFILE}.plugins"
  !system 'rm -rf "${SIGNED_PLUGINS}" && mkdir -p "${SIGNED_PLUGINS}" && cp "${NSISDIR}/Plugins/amd64-unicode/"*.dll "${SIGNED_PLUGINS}/" && "${SIGN}" "${SIGNED_PLUGINS}/"*.dll' = 0
  !addplugindir /amd64-unicode "${SIGNED_PLUGINS}"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SETTINGS_KEY "Software\Brenhault\Orvane"
!define PUBLISHER_KEY "Software\Brenhault"

Unicode true
ManifestDPIAware true
SetCompressor /SOLID lzma
Name "Orvane"
OutFile "${OUTFILE}"
; No InstallDir: $INSTDIR then holds only what /D= gave, and the scope
; chooses the rest (see ApplyScope).
; "user": "Just for me" must not show the UAC prompt; "Everyone" asks for
; it by starting the installer again, silent, with the "runas" verb, at the
; Install button (see InstallElevated).
RequestExecutionLevel user
BrandingText "Orvane ${VERSION}"
; French elides "de" before the vowel of "Orvane", which the stock French
; texts ("Installation de $(^Name)") do not: these texts are ours (strings.nsh).
Caption "$(SetupCaption)"
UninstallCaption "$(UninstallCaption)"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include shell_start.nsh

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING
!define MUI_ABORTWARNING_TEXT "$(AbortWarning)"

Page custom ScopePage ScopePageLeave
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_SUBTEXT "$(InstallingSubtitle)"
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "$(FinishTitle)"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartOrvane
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishPageShow
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_SUBTEXT "$(UninstallingSubtitle)"
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "French"
!include /CHARSET=UTF8 "strings.nsh"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Orvane"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "Brenhault"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Orvane Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "© 2026 Brenhault"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductName" "Orvane"
VIAddVersionKey /LANG=${LANG_FRENCH} "CompanyName" "Brenhault"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileDescription" "Installation d'Orvane"
VIAddVersionKey /LANG=${LANG_FRENCH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_FRENCH} "LegalCopyright" "© 2026 Brenhault"

; "user" (just for me) or "all" (everyone).
Var Scope
; 1 when the command line chose the scope: the scope page is then skipped.
Var ScopeFromCommandLine
Var CommandLineDir
Var WasRunning
Var ScopeUserButton
; 1 when told /NOUSERSTEPS.
Var NoUserSteps
; The uninstaller's: 1 when the user's settings go.
Var RemoveSettings
Var ScopeAllButton

!macro DEFINE_COMMON un
  ; Elevated: the token holds the Administrators group enabled. Under UAC
  ; an administrator's unelevated token has it only for deny, and UserInfo
  ; then answers "User".
  Function ${un}IsElevated
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
      Push 1
    ${Else}
      Push 0
    ${EndIf}
  FunctionEnd

  ; Start menu folder, $SMPROGRAMS and SHCTX (the uninstall entry's hive)
  ; follow the shell context.
  Function ${un}UseScopeContext
    ${If} $Scope == "all"
      SetShellVarContext all
    ${Else}
      SetShellVarContext current
    ${EndIf}
  FunctionEnd

  ; Asks the Orvane of this session to quit as its own Quit does (it writes
  ; its start-up entry and settings and removes its tray icon), then ends
  ; that one process if it is still there after five seconds. FindWindow
  ; sees only the windows of the caller's desktop: copies of other users'
  ; sessions (or all of them, for an installer run as SYSTEM) are left
  ; alone. A running orvane.exe holds its file open; its removal is retried
  ; for five seconds, as Windows releases the image a moment after the
  ; process ends. A file still held (a copy running elsewhere) cannot be
  ; deleted but can be renamed: it is moved aside to orvane.exe.old, so that
  ; the new file always lands, and removed at the next restart when this
  ; installer may ask for it (elevated), else by the next install or
  ; uninstall.
  Function ${un}CloseRunningOrvane
    Call ${un}QuitRunningOrvane
    Call ${un}RemoveProgramFile
  FunctionEnd

  Function ${un}QuitRunningOrvane
    StrCpy $WasRunning 0
    FindWindow $0 "OrvaneMainWindow"
    ${If} $0 != 0
      StrCpy $WasRunning 1
      System::Call 'user32::GetWindowThreadProcessId(p r0, *i 0 r1)'
      ; SYNCHRONIZE | PROCESS_TERMINATE
      System::Call 'kernel32::OpenProcess(i 0x00100001, i 0, i r1) p .r2'
      System::Call 'user32::RegisterWindowMessageW(w "OrvaneQuitRequest") i .r3'
      ; SMTO_ABORTIFHUNG: a hung program does not hold the installer.
      System::Call 'user32::SendMessageTimeoutW(p r0, i r3, p 0, p 0, i 2, i 5000, *p 0)'
      ${If} $2 != 0
        System::Call 'kernel32::WaitForSingleObject(p r2, i 5000) i .r4'
        ${If} $4 != 0
          System::Call 'kernel32::TerminateProcess(p r2, i 1)'
          System::Call 'kernel32::WaitForSingleObject(p r2, i 5000)'
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r2)'
      ${EndIf}
    ${EndIf}
  FunctionEnd

  Function ${un}RemoveProgramFile
    ${If} ${FileExists} "$INSTDIR\orvane.exe"
      StrCpy $1 0
      ${Do}
        ClearErrors
        Delete "$INSTDIR\orvane.exe"
        ${IfNot} ${Errors}
        ${OrIf} $1 >= 50
          ${Break}
        ${EndIf}
        Sleep 100
        IntOp $1 $1 + 1
      ${Loop}
    ${EndIf}
    ${If} ${FileExists} "$INSTDIR\orvane.exe"
      Delete "$INSTDIR\orvane.exe.old"
      ClearErrors
      Rename "$INSTDIR\orvane.exe" "$INSTDIR\orvane.exe.old"
      ${IfNot} ${Errors}
        Delete /REBOOTOK "$INSTDIR\orvane.exe.old"
        DetailPrint "$(OldCopyStillRuns)"
      ${EndIf}
    ${EndIf}
  FunctionEnd
!macroend
!insertmacro DEFINE_COMMON ""
!insertmacro DEFINE_COMMON "un."

; The folder: the one /D= gave, else that of an earlier install in this
; scope, else the scope's own.
Function ApplyScope
  Call UseScopeContext
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $CommandLineDir != ""
    StrCpy $INSTDIR $CommandLineDir
  ${ElseIf} $0 != ""
    StrCpy $INSTDIR $0
  ${ElseIf} $Scope == "all"
    StrCpy $INSTDIR "$PROGRAMFILES64\Orvane"
  ${Else}
    ; FOLDERID_UserProgramFiles, where per-user programs go.
    StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Orvane"
  ${EndIf}
FunctionEnd

Function .onInit
  SetRegView 64
  StrCpy $CommandLineDir $INSTDIR
  StrCpy $ScopeFromCommandLine 1
  ${GetParameters} $R0
  StrCpy $NoUserSteps 0
  ClearErrors
  ${GetOptions} $R0 "/NOUSERSTEPS" $R1
  ${IfNot} ${Errors}
    StrCpy $NoUserSteps 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    StrCpy $Scope "all"
  ${Else}
    ClearErrors
    ${GetOptions} $R0 "/CurrentUser" $R1
    ${IfNot} ${Errors}
    ${OrIf} ${Silent}
      StrCpy $Scope "user"
    ${Else}
      ; The page offers the scope of an earlier install first.
      StrCpy $ScopeFromCommandLine 0
      StrCpy $Scope "user"
      ReadRegStr $R1 HKCU "${UNINSTALL_KEY}" "InstallLocation"
      ${If} $R1 == ""
        ReadRegStr $R1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
        ${If} $R1 != ""
          StrCpy $Scope "all"
        ${EndIf}
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${If} $Scope == "all"
  ${AndIf} ${Silent}
    Call IsElevated
    Pop $R1
    ${If} $R1 == 0
      SetErrorLevel 740
      Quit
    ${EndIf}
  ${EndIf}
  Call ApplyScope
FunctionEnd

Function ShowShieldForScope
  Pop $0
  GetDlgItem $1 $HWNDPARENT 1
  ${NSD_GetState} $ScopeAllButton $2
  Call IsElevated
  Pop $3
  ${If} $2 == ${BST_CHECKED}
  ${AndIf} $3 == 0
    SendMessage $1 ${BCM_SETSHIELD} 0 1
  ${Else}
    SendMessage $1 ${BCM_SETSHIELD} 0 0
  ${EndIf}
FunctionEnd

Function ScopePage
  ${If} $ScopeFromCommandLine == 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "$(ScopeTitle)" "$(ScopeSubtitle)"
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateLabel} 0 0 100% 20u "$(ScopeText)"
  Pop $0
  ${NSD_CreateRadioButton} 0 28u 100% 12u "$(ScopeUser)"
  Pop $ScopeUserButton
  ${NSD_CreateLabel} 12u 42u -12u 20u "$(ScopeUserDetail)"
  Pop $0
  ${NSD_CreateRadioButton} 0 70u 100% 12u "$(ScopeAll)"
  Pop $ScopeAllButton
  ${NSD_CreateLabel} 12u 84u -12u 20u "$(ScopeAllDetail)"
  Pop $0
  ${If} $Scope == "all"
    ${NSD_Check} $ScopeAllButton
  ${Else}
    ${NSD_Check} $ScopeUserButton
  ${EndIf}
  ${NSD_OnClick} $ScopeUserButton ShowShieldForScope
  ${NSD_OnClick} $ScopeAllButton ShowShieldForScope
  Push $ScopeAllButton
  Call ShowShieldForScope
  nsDialogs::Show
FunctionEnd

Function ScopePageLeave
  ${NSD_GetState} $ScopeAllButton $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $Scope "all"
  ${Else}
    StrCpy $Scope "user"
  ${EndIf}
  Call ApplyScope
FunctionEnd

; Just for me, or for everyone from an unelevated installer (whose elevated
; copy has finished), the installer runs with the user's own rights and
; starts the program itself. For everyone started elevated it runs so, and a
; program it started would too (and write the machine's start-up entry, hold
; hot keys an ordinary copy cannot reach, ...): the desktop's Explorer opens
; it, as the signed-in user without elevation (see StartThroughShell). When
; the desktop does not answer so, explorer.exe is given the program to open,
; which Windows does not document: it starts the program unelevated when the
; running Explorer takes the request, but when the elevated account is
; another user's, as that user.
Function StartOrvane
  Call IsElevated
  Pop $0
  ${If} $Scope == "all"
  ${AndIf} $0 == 1
    Push "$INSTDIR\orvane.exe"
    Call StartThroughShell
    Pop $0
    ${If} $0 == "ok"
      DetailPrint "$(StartedThroughShell)"
    ${Else}
      DetailPrint "$(StartedThroughExplorer)"
      Exec '"$WINDIR\explorer.exe" "$INSTDIR\orvane.exe"'
    ${EndIf}
  ${Else}
    Exec '"$INSTDIR\orvane.exe"'
  ${EndIf}
FunctionEnd

; Without a shell (no Explorer running: no shell window, no taskbar)
; nothing can start the program as the signed-in user: the page says so
; instead of offering it.
Function FinishPageShow
  Call IsElevated
  Pop $0
  ${If} $Scope == "all"
  ${AndIf} $0 == 1
    System::Call 'user32::GetShellWindow() p .r0'
    ${If} $0 == 0
      FindWindow $0 "Shell_TrayWnd"
    ${EndIf}
    ${If} $0 == 0
      ${NSD_Uncheck} $mui.FinishPage.Run
      EnableWindow $mui.FinishPage.Run 0
      StrCpy $1 "$(StartWithoutShell)"
    ${Else}
      StrCpy $1 "$(StartAsSignedInUser)"
    ${EndIf}
    ${NSD_CreateLabel} 132u 100u 183u 30u "$1"
    Pop $0
    SetCtlColors $0 "" "${MUI_BGCOLOR}"
  ${EndIf}
FunctionEnd

Function WriteUninstallEntry
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Orvane"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Brenhault"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvane.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K /G=0" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
FunctionEnd

; The start-up entry of the user installing for everyone, the one the
; program writes when it quits, so that it starts at the next sign-in
; already. Not when the user's settings turned that option off.
Function WriteStartUpEntry
  ClearErrors
  ReadRegDWORD $0 HKCU "${SETTINGS_KEY}" "CheckBoxChangeAtStartup"
  ${If} ${Errors}
  ${OrIf} $0 != 0
    WriteRegStr HKCU "${RUN_KEY}" "Orvane" '"$INSTDIR\orvane.exe"'
  ${EndIf}
FunctionEnd

; "Everyone" from an unelevated installer: the user's own steps here, then
; the installer again, silent, with the "runas" verb (the UAC prompt) and
; /NOUSERSTEPS, waited for. Whoever's password the prompt takes, the entry
; lands in the profile of the user running this installer, and the finish
; page starts the program as them. Declining the prompt fails the install
; and leaves the start-up entry as it was.
Function InstallElevated
  ReadRegStr $R0 HKCU "${RUN_KEY}" "Orvane"
  Call WriteStartUpEntry
  DetailPrint "$(InstallingElevated)"
  ClearErrors
  ExecShellWait "runas" "$EXEPATH" "/S /AllUsers /NOUSERSTEPS /D=$INSTDIR"
  ${IfNot} ${Errors}
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "DisplayVersion"
    ${If} $0 == $INSTDIR
    ${AndIf} $1 == "${VERSION}"
    ${AndIf} ${FileExists} "$INSTDIR\orvane.exe"
      Return
    ${EndIf}
  ${EndIf}
  ${If} $R0 == ""
    DeleteRegValue HKCU "${RUN_KEY}" "Orvane"
  ${Else}
    WriteRegStr HKCU "${RUN_KEY}" "Orvane" $R0
  ${EndIf}
  DetailPrint "$(ElevatedInstallFailed)"
  Abort "$(ElevatedInstallFailed)"
FunctionEnd

Section "Orvane"
  SectionIn RO
  Call UseScopeContext
  ${If} $Scope == "all"
    Call IsElevated
    Pop $0
    ${If} $0 == 0
      Call InstallElevated
      Return
    ${EndIf}
  ${EndIf}
  ; Moved aside by an earlier upgrade while a copy ran elsewhere.
  Delete "$INSTDIR\orvane.exe.old"
  Call CloseRunningOrvane
  SetOutPath "$INSTDIR"
  File "/oname=orvane.exe" "${PROGRAM}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  File "/oname=THIRD-PARTY-NOTICES.txt" "${NOTICES}"
!ifdef HELP
  File "/oname=OrvaneBg.chm" "${HELP}"
!endif
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Orvane.lnk" "$INSTDIR\orvane.exe"
  Call WriteUninstallEntry
  ${If} $Scope == "all"
  ${AndIf} $NoUserSteps == 0
    Call WriteStartUpEntry
  ${EndIf}
SectionEnd

; An upgrade that closed a running Orvane starts it again; the finish page
; does it for an install from the window.
Function .onInstSuccess
  ${If} ${Silent}
  ${AndIf} $WasRunning == 1
  ${AndIf} $NoUserSteps == 0
    Call StartOrvane
  ${EndIf}
FunctionEnd

; The scope is that of the uninstall entry naming this folder. For everyone,
; an unelevated uninstaller runs itself again elevated at its Uninstall
; button (see un.UninstallElevated).
Function un.onInit
  SetRegView 64
  StrCpy $Scope "user"
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != $INSTDIR
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
      StrCpy $Scope "all"
    ${EndIf}
  ${EndIf}
  ${If} $Scope == "all"
    Call un.IsElevated
    Pop $0
    ${If} $0 == 0
    ${AndIf} ${Silent}
      SetErrorLevel 740
      Quit
    ${EndIf}
  ${EndIf}
  ${un.GetParameters} $0
  StrCpy $NoUserSteps 0
  ClearErrors
  ${un.GetOptions} $0 "/NOUSERSTEPS" $1
  ${IfNot} ${Errors}
    StrCpy $NoUserSteps 1
  ${EndIf}
  Call un.UseScopeContext
FunctionEnd

; Asked once, before anything is removed when the uninstall for everyone
; runs elevated apart; /NOUSERSTEPS without /RemoveSettings keeps them.
Function un.AskRemoveSettings
  StrCpy $RemoveSettings 1
  ${un.GetParameters} $0
  ClearErrors
  ${un.GetOptions} $0 "/RemoveSettings" $1
  ${If} ${Errors}
    StrCpy $RemoveSettings 0
    ${If} $NoUserSteps == 0
      MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(RemoveSettingsQuestion)" /SD IDNO IDNO +2
        StrCpy $RemoveSettings 1
    ${EndIf}
  ${EndIf}
FunctionEnd

; The wallpaper Windows shows, when it is one of ours: none instead, so that
; the desktop does not stay on a removed file (black once Windows draws it
; again). It is ours when WallPaper names OrvaneBg.bmp, a per-monitor
; picture beside it (OrvaneBg-1.bmp, ...) or the copy earlier versions kept
; in Windows, or when the program shows a picture on each monitor: Windows
; then names its own transcoded copy in WallPaper, and the settings'
; MonitorPictures lists the monitors' pictures. Read before the settings
; and the files go.
Function un.ForgetOurWallpaper
  StrCpy $4 0
  ReadRegStr $0 HKCU "Control Panel\Desktop" "WallPaper"
  StrCpy $1 "$LOCALAPPDATA\Orvane\"
  StrLen $2 $1
  StrCpy $3 $0 $2
  ${If} $3 == $1
  ${OrIf} $0 == "$WINDIR\OrvaneBg.bmp"
    StrCpy $4 1
  ${EndIf}
  ReadRegStr $3 HKCU "${SETTINGS_KEY}" "MonitorPictures"
  ${If} $3 != ""
    StrCpy $4 1
  ${EndIf}
  ${If} $4 == 1
    ; SPI_SETDESKWALLPAPER, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE: every
    ; monitor shows none.
    System::Call 'user32::SystemParametersInfoW(i 0x14, i 0, w "", i 3)'
    WriteRegStr HKCU "Control Panel\Desktop" "WallPaper" ""
    DetailPrint "$(WallpaperRemoved)"
  ${EndIf}
FunctionEnd

; The settings, pictures and lists of the user running the uninstaller
; (each user keeps their own).
Function un.RemoveUserSettings
  SetShellVarContext current
  Call un.ForgetOurWallpaper
  DeleteRegKey HKCU "${SETTINGS_KEY}"
  DeleteRegKey /ifempty HKCU "${PUBLISHER_KEY}"
  RMDir /r "$LOCALAPPDATA\Orvane"
FunctionEnd

; For everyone from an unelevated uninstaller: this copy (run from the
; temporary folder) again with the "runas" verb (the UAC prompt), silent,
; told /NOUSERSTEPS, waited for; then the steps of the user running this
; one, whoever's password the prompt took. The program, closed by the
; elevated copy, writes its start-up entry as it quits: it goes after.
Function un.UninstallElevated
  Call un.AskRemoveSettings
  StrCpy $0 "/S /NOUSERSTEPS"
  ${If} $RemoveSettings == 1
    StrCpy $0 "$0 /RemoveSettings"
  ${EndIf}
  ClearErrors
  ExecShellWait "runas" "$EXEPATH" "$0 _?=$INSTDIR"
  ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} ${Errors}
  ${OrIf} $1 == $INSTDIR
    DetailPrint "$(ElevatedUninstallFailed)"
    Abort "$(ElevatedUninstallFailed)"
  ${EndIf}
  DeleteRegValue HKCU "${RUN_KEY}" "Orvane"
  ${If} $RemoveSettings == 1
    Call un.RemoveUserSettings
  ${EndIf}
FunctionEnd

; The uninstall entry goes last: an uninstall that stops half-way can be
; started again from Apps & features.
Section "Uninstall"
  ${If} $Scope == "all"
    Call un.IsElevated
    Pop $0
    ${If} $0 == 0
      Call un.UninstallElevated
      Return
    ${EndIf}
  ${EndIf}
  Call un.CloseRunningOrvane
  Delete "$INSTDIR\OrvaneBg.chm"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD-PARTY-NOTICES.txt"
  Delete /REBOOTOK "$INSTDIR\orvane.exe.old"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Orvane.lnk"
  ${If} $Scope == "all"
    DeleteRegValue HKLM "${RUN_KEY}" "Orvane"
  ${EndIf}
  ${If} $NoUserSteps == 0
    DeleteRegValue HKCU "${RUN_KEY}" "Orvane"
  ${EndIf}
  ; With the picture earlier versions kept in Windows.
  Call un.AskRemoveSettings
  ${If} $RemoveSettings == 1
    ${If} $NoUserSteps == 0
      Call un.RemoveUserSettings
    ${EndIf}
    Delete "$WINDIR\OrvaneBg.bmp"
  ${EndIf}
  Call un.UseScopeContext
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
