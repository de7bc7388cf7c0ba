/*
 * Declares two groups of commands. Those derived from TWebMacroCommand seek what they need on the
 * page before they run, and carry a frame index and a free text; those derived directly from
 * TMacroCommand wait on no element. The executor tells the classes apart by dynamic_cast, while
 * GetCommandCode gives the number by which the factory creates them. GetParameter and SetParameter
 * present a command's main setting as one text.
 */
#pragma once
// The browser commands of a web macro script: elements to fill or click, page data to
// scrape, addresses to open, forms to submit, and the waits on redirects and frames. What
// they do is the web executor's (TWebMacroInterface); Prepare starts the element seek.
#include "web/macro/MacroCommand.h"

// Base of the commands that go through the seek. Prepare hands the command itself to the macro's
// timer, which keeps a reference to it, so the object must outlive that timer.
class TWebMacroCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override;
  QString GetCaption() const override;
  bool IsWebCommand() const override { return true; }
  bool HasSettings() const override { return true; }
  void SetDefaults() override { FrameIndex = -1; }
  TMacroCommand* Prepare() override;
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;

  // -1 stands for no frame given; LoadFromXML returns to it when the node's text is empty.
  int FrameIndex = -1;
  QString OtherInfo;
};

// One class covers three actions, chosen by CommandType: 200 fills a text box or list, 201 clicks,
// 202 opens Link. CommandType is not the command code, which is 201 for all three; code 202
// belongs to TWebScrapeCommand.
class TWebElementMacroCommand : public TWebMacroCommand {
 public:
  using TWebMacroCommand::TWebMacroCommand;
  int GetCommandCode() const override { return 201; }
  QString GetDescription() const override;
  QString GetParameter() const override;
  void SetParameter(const QString& text) override;
  bool HasSettings() const override { return CommandType >= 200 && CommandType <= 202; }
  int EditKind() const override;
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;

  QString Tagname, ElementID, ElementIndex, ClassName, ElementType, Name, Value, Link, Title, Src;
  // Above 0, the exact width of the text typed into an input: shorter text is padded on the left,
  // longer text is cut. 0 applies no width.
  int Length = 0;
};

// Reads something from the page into the macro variable ValueName. BooleanCondition and then
// Formatting, where set, are applied to that variable afterwards.
class TWebScrapeCommand : public TWebMacroCommand {
 public:
  using TWebMacroCommand::TWebMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Scrape_Page_Data"); }
  QString GetCaption() const override { return QStringLiteral("Scrape Page Data"); }
  int GetCommandCode() const override { return 202; }
  QString GetDescription() const override;
  QString GetParameter() const override { return GetDescription(); }
  void SetParameter(const QString& text) override;
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;

  quint8 ScrapeType = 0;
  // What the conditions mean depends on ScrapeType. For 0 they are the texts before and after the
  // value; for 2 and 6 the first finds the table and the next two select the cell, and for 6 the
  // fourth is the first line to keep, counted from 1.
  QString FirstCondition, SecondCondition, ThirdCondition, FourthCondition, BooleanCondition, ValueName, Formatting;
  bool Required = true;
};

class TWebNavigateToURLCommand : public TWebMacroCommand {
 public:
  using TWebMacroCommand::TWebMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Navigate to a URL"); }
  QString GetCaption() const override { return GetTypeName(); }
  int GetCommandCode() const override { return 211; }
  QString GetDescription() const override;
  QString GetParameter() const override { return Address; }
  void SetParameter(const QString& text) override { Address = text; }
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;

  QString Address;
};

class TWebSubmitFormCommand : public TWebMacroCommand {
 public:
  using TWebMacroCommand::TWebMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Submit a form"); }
  QString GetCaption() const override { return GetTypeName(); }
  int GetCommandCode() const override { return 212; }
  QString GetDescription() const override;
  QString GetParameter() const override { return FormName; }
  void SetParameter(const QString& text) override { FormName = text; }
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;

  QString FormName;
};

// Carries no settings: executing it just pauses the macro, so the run stands still until something
// resumes it.
class TWebIgnorePageMacroCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Ignore a Redirect"); }
  QString GetCaption() const override { return GetTypeName(); }
  QString GetDescription() const override { return GetTypeName(); }
  int GetCommandCode() const override { return 203; }
};

// Holds the frame name only; the web executor has no branch of its own for this command.
class TWebRestartOnFrameMacroCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Restart on Frame Refresh"); }
  QString GetCaption() const override { return GetTypeName(); }
  QString GetDescription() const override {
    return QStringLiteral("Restart when a frame named ") + FrameName + QStringLiteral(" completes");
  }
  bool HasSettings() const override { return true; }
  QString GetParameter() const override { return FrameName; }
  void SetParameter(const QString& text) override { FrameName = text; }
  int GetCommandCode() const override { return 204; }
  void SaveToXML(TtvkXMLNode& node) const override;
  void LoadFromXML(TtvkXMLNode& node) override;

  QString FrameName;
};

// Executing it blocks the step, with events still running, until the frames are complete or the
// wait limit is reached.
class TWebCheckAllFramesFinishedMacroCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  QString GetTypeName() const override { return QStringLiteral("Wait for All Frames to Complete"); }
  QString GetCaption() const override { return GetTypeName(); }
  QString GetDescription() const override { return GetTypeName(); }
  int GetCommandCode() const override { return 219; }
};
