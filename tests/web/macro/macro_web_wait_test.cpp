// The run loop's side of commands that wait for a page element: a command the loop leaves
// for, and the element-not-found halt. The web commands themselves are the browser's.
#include "MacroFixture.h"
#include "web/macro/MacroCommandInterface.h"
#include "web/macro/MacroInterface.h"

namespace {

// Stands in for a command that waits on a page element. It reports itself as a web command and
// counts its preparations, so a test can see how far the run loop took it without a browser.
class TWaitingCommand : public TMacroCommand {
 public:
  using TMacroCommand::TMacroCommand;
  bool IsWebCommand() const override { return true; }
  TMacroCommand* Prepare() override {
    ++prepared;
    return this;
  }
  int prepared = 0;
};

class TWaitingFactory : public TMacroCommandInterface {
 public:
  // Code 200 gets the stub; other codes fall through to the base factory, so the SetCommand steps
  // around it are real ones.
  std::unique_ptr<TMacroCommand> CreateCommand(int code, TMacro* macro) override {
    if (code == 200) return Make<TWaitingCommand>(code, macro);
    return TMacroCommandInterface::CreateCommand(code, macro);
  }
};

class TWaitingExecutor : public TMacroInterface {
 public:
  // The stub is counted here instead of being run. The rest goes to the base executor, which is
  // how A and B reach dataOut.
  bool ExecuteCommand(TMacroCommand& command) override {
    if (command.CommandType == 200) {
      ++executed;
      return true;
    }
    return TMacroInterface::ExecuteCommand(command);
  }
  int executed = 0;
};

class MacroRunWaits : public MacroFixture {
 protected:
  MacroRunWaits() {
    macro.SetCommandFactory(std::make_unique<TWaitingFactory>());
    auto executor = std::make_unique<TWaitingExecutor>();
    // The address is taken before the move. Moving the unique_ptr leaves the object where it is,
    // so the counter stays readable while the macro keeps the executor.
    executed = &executor->executed;
    macro.SetExecutor(std::move(executor));
    Script({SetCommand(QStringLiteral("A"), QStringLiteral("1")), {200, {}},
            SetCommand(QStringLiteral("B"), QStringLiteral("2"))});
  }
  // The cast holds because index 1 is the code 200 entry, which TWaitingFactory builds as a
  // TWaitingCommand.
  TWaitingCommand& waiting() { return *static_cast<TWaitingCommand*>(macro.Command(1)); }
  int* executed = nullptr;
};

TEST_F(MacroRunWaits, TheLoopIsLeftUntilTheElementIsSought) {
  macro.Start();
  EXPECT_TRUE(macro.IsRunning());
  EXPECT_EQ(waiting().prepared, 1);
  EXPECT_EQ(dataOut, QStringList{QStringLiteral("A=1")});
  waiting().ElementSought = waiting().ElementFound = true;  // what the seek timer does
  macro.Resume();
  EXPECT_EQ(*executed, 1);
  EXPECT_EQ(dataOut, (QStringList{QStringLiteral("A=1"), QStringLiteral("B=2")}));
  EXPECT_FALSE(macro.IsRunning());
}

TEST_F(MacroRunWaits, AnElementNotFoundHaltsUnlessTheHostSkipsIt) {
  macro.Start();
  // ElementFound stays false here, so the search counts as finished without success.
  waiting().ElementSought = true;
  int told = 0;
  macro.OnElementNotFound = [&](TMacro&, TMacroCommand&, bool& halt) {
    ++told;
    // Clearing halt makes the loop pass over the command and go on to B, hence two entries in
    // dataOut.
    halt = false;
  };
  macro.Resume();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(*executed, 0);  // skipped
  EXPECT_EQ(dataOut.size(), 2);
  EXPECT_EQ(macro.StopReason(), msrNone);

  dataOut.clear();
  macro.Start();
  waiting().ElementSought = true;
  // With no handler to clear it, the halt stands and B is not set.
  macro.OnElementNotFound = nullptr;
  macro.Resume();
  EXPECT_EQ(macro.StopReason(), msrElementNotFound);
  EXPECT_TRUE(macro.Halted());
  EXPECT_FALSE(macro.IsRunning());
  EXPECT_EQ(dataOut, QStringList{QStringLiteral("A=1")});
}

}  // namespace
