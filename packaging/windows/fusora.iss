; Inno Setup script of the Fusora installer for Windows (docs/windows.md).
; Compile after the build and windeployqt have filled the deploy folder:
;   iscc /DVersion=1.1.3 /DDeployDir=C:\src\fusora\deploy packaging\windows\fusora.iss
; The installer goes into packaging\windows\Output\.

#ifndef Version
  #define Version "0.0.0"
#endif
#ifndef DeployDir
  #define DeployDir "..\..\deploy"
#endif

[Setup]
AppId={{6F0C2B8E-3E59-4C1A-9C64-2A8F1F0E7D15}
AppName=Fusora
AppVersion={#Version}
AppPublisher=Torvalen
AppPublisherURL=https://torvalen.pl
DefaultDirName={autopf}\Torvalen\Fusora
DefaultGroupName=Fusora
UninstallDisplayIcon={app}\fusora.exe
ArchitecturesAllowed=x64
ArchitecturesInstallIn64BitMode=x64
; The file association is written for all users: needs administrator rights.
PrivilegesRequired=admin
ChangesAssociations=yes
OutputBaseFilename=fusora-{#Version}-setup
Compression=lzma2
SolidCompression=yes
WizardStyle=modern
SetupIconFile=fusora.ico

[Languages]
Name: "english"; MessagesFile: "compiler:Default.isl"
Name: "polish"; MessagesFile: "compiler:Languages\Polish.isl"

[CustomMessages]
english.WelderFile=Fusora welder file
polish.WelderFile=Plik zgrzewarki Fusora
english.AssociateFiles=Open welder files (.fsd) with Fusora
polish.AssociateFiles=Otwieraj pliki zgrzewarek (.fsd) programem Fusora

[Tasks]
Name: "desktopicon"; Description: "{cm:CreateDesktopIcon}"; GroupDescription: "{cm:AdditionalIcons}"; Flags: unchecked
Name: "associate"; Description: "{cm:AssociateFiles}"; GroupDescription: "{cm:AdditionalIcons}"

[Files]
; fusora.exe, the Qt libraries, plug-ins, the QML folder, the compiler's
; run-time libraries and qtkeychain, as windeployqt left them.
Source: "{#DeployDir}\*"; DestDir: "{app}"; Flags: ignoreversion recursesubdirs createallsubdirs

[Icons]
Name: "{group}\Fusora"; Filename: "{app}\fusora.exe"
Name: "{group}\{cm:UninstallProgram,Fusora}"; Filename: "{uninstallexe}"
Name: "{autodesktop}\Fusora"; Filename: "{app}\fusora.exe"; Tasks: desktopicon

[Registry]
; .fsd (any letter case: Windows compares extensions without case) opens
; Fusora with the file's path as its argument, which it imports.
Root: HKA; Subkey: "Software\Classes\.fsd"; ValueType: string; ValueName: ""; ValueData: "Torvalen.Fusora.WelderFile"; Flags: uninsdeletevalue; Tasks: associate
Root: HKA; Subkey: "Software\Classes\.fsd"; ValueType: string; ValueName: "Content Type"; ValueData: "application/x-fusora-welder"; Flags: uninsdeletevalue; Tasks: associate
Root: HKA; Subkey: "Software\Classes\Torvalen.Fusora.WelderFile"; ValueType: string; ValueName: ""; ValueData: "{cm:WelderFile}"; Flags: uninsdeletekey; Tasks: associate
Root: HKA; Subkey: "Software\Classes\Torvalen.Fusora.WelderFile\DefaultIcon"; ValueType: string; ValueName: ""; ValueData: "{app}\fusora.exe,0"; Tasks: associate
Root: HKA; Subkey: "Software\Classes\Torvalen.Fusora.WelderFile\shell\open\command"; ValueType: string; ValueName: ""; ValueData: """{app}\fusora.exe"" ""%1"""; Tasks: associate
Root: HKA; Subkey: "Software\Classes\Applications\fusora.exe\SupportedTypes"; ValueType: string; ValueName: ".fsd"; ValueData: ""; Flags: uninsdeletekey

[Run]
Filename: "{app}\fusora.exe"; Description: "{cm:LaunchProgram,Fusora}"; Flags: nowait postinstall skipifsilent
