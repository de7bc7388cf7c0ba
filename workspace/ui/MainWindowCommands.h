#pragma once
// Connects the main window's printing, export, e-mail, web, help, data and maintenance
// commands to TMainCommands, which the window owns from then on (find it as its child).
class TMainCommands;
class TWC_MDI;

TMainCommands& InstallMainCommands(TWC_MDI& window);
