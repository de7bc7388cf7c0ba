#pragma once
// An imitation of the rating bureau's member site on the tests' page server: the login,
// the application form, the classification rows ("Add Class" adds one, a numbered
// "Finish_<row>" button submits) and the summary with the application number (WC-100001,
// WC-100002, ... for each site), plus the maker's maintenance application, which answers
// any page under "/webapps/maintenance/". The login and application pages are files of
// tests/fixtures/web/mass/; the rest is written here. Every submission is recorded.
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "PageServer.h"

class BureauSite {
 public:
  struct Login {
    QString UserName;
    QString Password;
  };
  struct ClassRow {
    QString Code;
    QString IfAny;  // "Y" when the "If any" box was ticked, else empty
    QString Payroll;
    QString Employees;
  };
  struct Application {
    QList<QPair<QString, QString>> Fields;  // the application form as posted, in order
    QList<ClassRow> Classes;                // in the order they were added
    QString Number;                         // given when submitted
    QString Value(const QString& field) const {
      for (const auto& f : Fields)
        if (f.first == field) return f.second;
      return QString();
    }
  };

  static constexpr const char* LoginPath = "/mass/Products/Membership/login.aspx";
  static constexpr const char* ApplicationPath = "/mass/Application/Application.aspx";
  static constexpr const char* ClassesPath = "/mass/Application/Classes.aspx";
  static constexpr const char* SummaryPath = "/mass/Application/Summary.aspx";
  static constexpr const char* MaintenancePath = "/webapps/maintenance/";

  // Puts the site on the server; the server keeps it as long as it runs.
  explicit BureauSite(TestPageServer& server) : state_(std::make_shared<State>()) {
    server.AddHandler([state = state_](const TestPageServer::Request& request) { return state->Answer(request); });
  }
  static BureauSite Install(TestPageServer& server) { return BureauSite(server); }

  QList<Login> Logins() const {
    QMutexLocker lock(&state_->Mutex);
    return state_->Logins;
  }
  // Every application begun, in order, submitted or not.
  QList<Application> Applications() const {
    QMutexLocker lock(&state_->Mutex);
    return state_->Applications;
  }
  // The numbers the site gave, in order.
  QStringList ApplicationNumbers() const {
    QStringList numbers;
    for (const Application& a : Applications())
      if (!a.Number.isEmpty()) numbers << a.Number;
    return numbers;
  }

 private:
  using Response = TestPageServer::Response;

  struct State {
    QMutex Mutex;
    QList<Login> Logins;
    QList<Application> Applications;
    bool LoggedIn = false;
    std::optional<qsizetype> Open;  // the application being filled
    int NextNumber = 100001;

    std::optional<Response> Answer(const TestPageServer::Request& request) {
      QMutexLocker lock(&Mutex);
      const bool post = request.Method == "POST";
      if (request.Path.startsWith(QLatin1String(MaintenancePath))) return Maintenance(request);
      if (request.Path == QLatin1String(LoginPath)) return post ? LogIn(request) : std::nullopt;
      if (request.Path == QLatin1String(ApplicationPath)) {
        if (!LoggedIn) return Redirect(LoginPath);
        return post ? BeginApplication(request) : std::nullopt;
      }
      if (request.Path == QLatin1String(ClassesPath)) {
        if (!LoggedIn) return Redirect(LoginPath);
        if (!Open) return Redirect(ApplicationPath);
        return post ? PostClasses(request) : Page(QStringLiteral("Classifications"), ClassesBody());
      }
      if (request.Path == QLatin1String(SummaryPath)) return Summary(request.Value(QStringLiteral("number")));
      return std::nullopt;
    }

    std::optional<Response> LogIn(const TestPageServer::Request& request) {
      Login login{request.Value(QStringLiteral("UserName")), request.Value(QStringLiteral("Password"))};
      Logins << login;
      if (login.UserName.trimmed().isEmpty() || login.Password.isEmpty())
        return Page(QStringLiteral("Member Login"),
                    QStringLiteral("<p>The User ID or Password is not valid.</p><p><a href=\"%1\">Try again</a></p>")
                        .arg(QLatin1String(LoginPath)));
      LoggedIn = true;
      return Redirect(ApplicationPath);
    }

    std::optional<Response> BeginApplication(const TestPageServer::Request& request) {
      Application application;
      application.Fields = TestPageServer::DecodeFields(request.Body);
      Applications << application;
      Open = Applications.size() - 1;
      return Redirect(ClassesPath);
    }

    // One row per post, named by the hidden "Row" field; a numbered "Finish_<row>" button
    // submits the application (with the row when its code is filled in).
    std::optional<Response> PostClasses(const TestPageServer::Request& request) {
      Application& application = Applications[*Open];
      const QString row = request.Value(QStringLiteral("Row"));
      const auto field = [&](const QString& name) { return request.Value(name + QLatin1Char('_') + row).trimmed(); };
      const ClassRow entered{field(QStringLiteral("ClassCode")), field(QStringLiteral("IfAny")),
                             field(QStringLiteral("Payroll")), field(QStringLiteral("Employees"))};
      const bool finish = !request.Value(QStringLiteral("Finish_") + row).isEmpty();
      if (!entered.Code.isEmpty()) {
        application.Classes << entered;
      } else if (!finish) {
        return Page(QStringLiteral("Classifications"), QStringLiteral("<p>Enter a class code.</p>") + ClassesBody());
      }
      if (!finish) return Redirect(ClassesPath);
      application.Number = QStringLiteral("WC-%1").arg(NextNumber++);
      Open.reset();
      return Redirect(QStringLiteral("%1?number=%2").arg(QLatin1String(SummaryPath), application.Number).toLatin1());
    }

    QString ClassesBody() const {
      const Application& application = Applications[*Open];
      const QString row = QString::number(application.Classes.size() + 1);
      QString html = QStringLiteral("<p>Applicant: %1</p>").arg(application.Value(QStringLiteral("ApplicantName")).toHtmlEscaped());
      html += ClassTable(application.Classes);
      html += QStringLiteral(
                  "<form name=\"classes\" method=\"post\" action=\"%1\"><input type=\"hidden\" name=\"Row\" value=\"%2\">"
                  "<p>Class code <input type=\"text\" id=\"ClassCode_%2\" name=\"ClassCode_%2\" size=\"4\">"
                  " If any <input type=\"checkbox\" id=\"IfAny_%2\" name=\"IfAny_%2\" value=\"Y\">"
                  " Payroll <input type=\"text\" id=\"Payroll_%2\" name=\"Payroll_%2\">"
                  " Employees <input type=\"text\" id=\"Employees_%2\" name=\"Employees_%2\" size=\"4\"></p>"
                  "<p><input type=\"submit\" name=\"AddClass\" value=\"Add Class\"> "
                  "<button type=\"submit\" id=\"Finish_%2\" name=\"Finish_%2\" value=\"1\">Submit Application</button></p>"
                  "</form>")
                  .arg(QLatin1String(ClassesPath), row);
      return html;
    }

    std::optional<Response> Summary(const QString& number) const {
      for (const Application& application : Applications) {
        if (number.isEmpty() || application.Number != number) continue;
        const QString html =
            QStringLiteral("<table border=\"1\"><tr><td>Application Number</td><td>%1</td></tr>"
                           "<tr><td>Applicant</td><td>%2</td></tr><tr><td>Status</td><td>Received</td></tr></table>"
                           "<p>Classifications on the application</p>")
                .arg(number.toHtmlEscaped(), application.Value(QStringLiteral("ApplicantName")).toHtmlEscaped()) +
            ClassTable(application.Classes);
        return Page(QStringLiteral("Application Summary"), html);
      }
      Response missing = *Page(QStringLiteral("Application Summary"), QStringLiteral("<p>No such application.</p>"));
      missing.Status = 404;
      return missing;
    }

    static QString ClassTable(const QList<ClassRow>& classes) {
      QString html = QStringLiteral(
          "<table border=\"1\"><tr><td>Class Code</td><td>If Any</td><td>Payroll</td><td>Employees</td></tr>");
      for (const ClassRow& c : classes)
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td></tr>")
                    .arg(c.Code.toHtmlEscaped(), c.IfAny.toHtmlEscaped(), c.Payroll.toHtmlEscaped(),
                         c.Employees.toHtmlEscaped());
      return html + QStringLiteral("</table>");
    }

    static std::optional<Response> Maintenance(const TestPageServer::Request& request) {
      return Page(QStringLiteral("Maintenance"),
                  QStringLiteral("<p>Noted: %1</p>").arg(request.Path.mid(int(qstrlen(MaintenancePath))).toHtmlEscaped()));
    }

    static std::optional<Response> Page(const QString& title, const QString& body) {
      Response response;
      response.Body = QStringLiteral("<!DOCTYPE html><html><head><title>%1 - Bay State Rating Bureau (test imitation)"
                                     "</title></head><body><h1>%1</h1>%2</body></html>")
                          .arg(title, body)
                          .toUtf8();
      return response;
    }

    static std::optional<Response> Redirect(const QByteArray& location) {
      Response response;
      response.Status = 302;
      response.Location = location;
      return response;
    }
    static std::optional<Response> Redirect(const char* location) { return Redirect(QByteArray(location)); }
  };

  std::shared_ptr<State> state_;
};
