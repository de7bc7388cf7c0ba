#pragma once
// One command of a macro script: the fields every command has, the external data it may
// need, and the operations each command class answers in its own way. Commands are made
// by a command factory (TMacroCommandInterface), which calls Initialise once.
#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>

class TMacro;
class TtvkXMLNode;

// The variable a command needs before a run; the engine itself uses only the ID.
struct TExternalData {
  QString ExternalDataID;
  QString Description;
  int Iteration = 0;
  QString Topic;
  QString Options;
  bool Password = false;
  bool Always = false;
};

class TMacroCommand {
 public:
  explicit TMacroCommand(TMacro* owner) : owner_(owner) {}
  virtual ~TMacroCommand() = default;
  TMacroCommand& operator=(const TMacroCommand&) = delete;
  // A command of the same class with the same fields (a script included twice is read once
  // and its commands copied); only commands the factory made can be copied.
  std::unique_ptr<TMacroCommand> Clone() const;
  // Sets the class's defaults; the factory calls it once after construction.
  void Initialise() { SetDefaults(); }

  TMacro* Owner() const { return owner_; }

  virtual QString GetTypeName() const { return {}; }
  virtual QString GetParameter() const { return {}; }
  virtual QString GetDescription() const { return {}; }
  virtual void SetParameter(const QString&) {}
  virtual bool HasSettings() const { return false; }
  virtual int EditKind() const { return 0; }
  virtual void SetDefaults() {}
  // True for the browser commands that act on a page element.
  virtual bool IsWebCommand() const { return false; }
  // Writes the command's elements into a Command element, one per line.
  virtual void SaveToXML(TtvkXMLNode& node) const;
  // Reads them back: base elements with their defaults, the class's own as "" when missing.
  virtual void LoadFromXML(TtvkXMLNode& node);
  // The class's command code (the base: 1 for an empty command, else 0).
  virtual int GetCommandCode() const { return CommandType == 1 ? 1 : 0; }
  virtual QString GetCaption() const;
  // Called before a web command runs (it starts the element seek); the base does nothing.
  virtual TMacroCommand* Prepare() { return this; }
  // The command's own action, for the classes that have one (Set, Adjust, IMacros).
  virtual bool Execute() { return true; }

  int ID = 0;
  int Key = 0;
  // The code the executor switches on; stored apart from the class's own code.
  int CommandType = 0;
  bool Done = false;
  bool Enabled = true;
  bool ElementFound = false;
  bool ElementSought = false;
  TExternalData ExternalData;

 protected:
  // The class's own text elements, in file order: each name with its field.
  using TTextFields = std::initializer_list<std::pair<const char*, QString*>>;
  using TConstTextFields = std::initializer_list<std::pair<const char*, const QString*>>;
  static void ReadTexts(TtvkXMLNode& node, TTextFields fields);
  static void WriteTexts(TtvkXMLNode& node, TConstTextFields fields);
  // The class's own elements: "" when missing.
  static QString ReadText(TtvkXMLNode& node, const QString& name);
  // "Yes" for a trimmed text starting with Y or y.
  static bool ReadYes(TtvkXMLNode& node, const QString& name);
  static void WriteYes(TtvkXMLNode& node, const QString& name, bool value);

  TMacroCommand(const TMacroCommand&) = default;

 private:
  friend class TMacroCommandInterface;
  using TCopier = std::unique_ptr<TMacroCommand> (*)(const TMacroCommand&);
  TMacro* owner_;
  TCopier copier_ = nullptr;  // set by the factory for the command's own class
};
