; The Orvane installer: orvane.exe and its help into Program Files, a Start
; menu shortcut and an entry in Apps & features, in English and French.
; The program is x86-64 only, so the installer is too.
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.1.0.0 -DPROGRAM=orvane.exe
;            [-DHELP=OrvaneBg.chm] [-DICON=orvane.ico] -DOUTFILE=orvane-setup-0.1.0.0.exe orvane.nsi
;
; The build (cmake/packaging.cmake) passes these. /S installs silently and
; does not start the program; the uninstaller's /S keeps the user's settings.

Target amd64-unicode

!ifndef VERSION | PROGRAM | OUTFILE
  !error "VERSION, PROGRAM and OUTFILE must be defined (-DVERSION=... -DPROGRAM=... -DOUTFILE=...)"
!endif

; -DSIGN=sign-release.sh (the build passes it when given a certificate): the
; uninstaller is signed before it is packed, and the installer once written.
!ifdef SIGN
  !uninstfinalize '"${SIGN}" "%1"' = 0
  !finalize '"${SIGN}" "%1"' = 0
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
InstallDir "$PROGRAMFILES64\Orvane"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "Orvane ${VERSION}"

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!ifdef ICON
  !define MUI_ICON "${ICON}"
  !define MUI_UNICON "${ICON}"
!endif
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION StartOrvaneAsUser
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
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

; A running Orvane holds orvane.exe open and would write its start-up entry
; again when it quits. Its window only hides on WM_CLOSE, so the process is
; ended. Windows releases the image file a moment after the process ends:
; removing it is retried for up to five seconds.
!macro DEFINE_END_RUNNING_ORVANE un
  Function ${un}EndRunningOrvane
    nsExec::Exec '"$SYSDIR\taskkill.exe" /F /IM orvane.exe'
    Pop $0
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
  FunctionEnd
!macroend
!insertmacro DEFINE_END_RUNNING_ORVANE ""
!insertmacro DEFINE_END_RUNNING_ORVANE "un."

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

; The installer runs elevated, and a program it starts would too (and then
; write the machine's start-up entry, hold hot keys an ordinary copy cannot
; reach, ...). Explorer runs as the signed-in user without elevation: asked
; to open the program, it starts it with the user's own rights.
Function StartOrvaneAsUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\orvane.exe"'
FunctionEnd

Function WriteUninstallEntry
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Orvane"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Brenhault"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\orvane.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K /G=0" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
FunctionEnd

Section "Orvane"
  SectionIn RO
  Call EndRunningOrvane
  SetOutPath "$INSTDIR"
  File "/oname=orvane.exe" "${PROGRAM}"
!ifdef HELP
  File "/oname=OrvaneBg.chm" "${HELP}"
!endif
  WriteUninstaller "$INSTDIR\uninstall.exe"
  SetShellVarContext all
  CreateShortcut "$SMPROGRAMS\Orvane.lnk" "$INSTDIR\orvane.exe"
  Call WriteUninstallEntry
SectionEnd

; The uninstall entry goes last: an uninstall that stops half-way can be
; started again from Apps & features.
Section "Uninstall"
  Call un.EndRunningOrvane
  Delete "$INSTDIR\OrvaneBg.chm"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Orvane.lnk"
  DeleteRegValue HKLM "${RUN_KEY}" "Orvane"
  DeleteRegValue HKCU "${RUN_KEY}" "Orvane"
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(RemoveSettingsQuestion)" /SD IDNO IDNO keepSettings
    DeleteRegKey HKCU "${SETTINGS_KEY}"
    DeleteRegKey /ifempty HKCU "${PUBLISHER_KEY}"
    ; The wallpaper file of the user running the uninstaller (each user
    ; keeps their own), and the one earlier versions kept in Windows.
    SetShellVarContext current
    RMDir /r "$LOCALAPPDATA\Orvane"
    Delete "$WINDIR\OrvaneBg.bmp"
  keepSettings:
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
