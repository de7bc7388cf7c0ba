/*
 * Answers HTTP requests from a background thread so that a test can drive real network code and
 * then check what was asked. The constructor starts the thread and waits until the port is known.
 * From there each connection goes through Serve, which gathers the bytes into a Request, Answer,
 * which records it and picks a Response, and Send, which writes it and closes the connection. The
 * test's thread and the server's share the handler list and the request record, both guarded by
 * one mutex.
 */
#pragma once
// The tests' web server: 127.0.0.1 only, on a port the system picks, in a thread of its
// own. It serves the files of a folder (the repository's tests/fixtures/web/ unless told
// otherwise) to GET and POST; "/echo" answers the submitted fields as a "Field"/"Value"
// table; "/redirect?to=<address>" answers 302 to the address (one without control
// characters, which would make header lines); "delay=<ms>" in any query holds the answer
// back that long; handlers added by a test answer first. Every request is recorded. Needs
// Qt Network.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutex>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <functional>
#include <memory>
#include <optional>

class TestPageServer {
 public:
  struct Request {
    QByteArray Method;
    QString Path;
    QString Query;
    QByteArray Body;
    QList<QPair<QString, QString>> Fields;  // of the query, then of a form body
    // The first field of that name wins, so a query field hides a body field of the same name. A
    // missing field and an empty one both give an empty string.
    QString Value(const QString& field) const {
      for (const auto& f : Fields)
        if (f.first == field) return f.second;
      return QString();
    }
  };
  struct Response {
    int Status = 200;
    QByteArray ContentType = "text/html; charset=utf-8";
    QByteArray Body;
    QByteArray Location;  // for a redirect
    QByteArray Raw;       // sent as it stands instead, then the connection closed
  };
  using Handler = std::function<std::optional<Response>(const Request&)>;

#ifdef KELVOR_SOURCE_DIR
  TestPageServer() : TestPageServer(QStringLiteral(KELVOR_SOURCE_DIR "/tests/fixtures/web")) {}
#endif
  // The server is created inside the thread so that its sockets and timers belong to that thread's
  // event loop. A client may connect as soon as this returns: the port is already listening, and
  // the connection waits until the loop runs.
  explicit TestPageServer(const QString& root) : root_(root) {
    QSemaphore ready;
    thread_.reset(QThread::create([this, &ready] {
      QTcpServer server;
      server.listen(QHostAddress::LocalHost, 0);
      port_ = server.serverPort();
      QObject::connect(&server, &QTcpServer::newConnection, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) Serve(socket);
      });
      ready.release();
      QEventLoop loop;
      loop.exec();
    }));
    thread_->start();
    ready.acquire();
  }
  // Ending the loop destroys the server and its open sockets in their own thread, and answers
  // still held back by a delay go with them. The wait must finish before the members go, since the
  // thread uses them.
  ~TestPageServer() {
    thread_->quit();
    thread_->wait();
  }
  TestPageServer(const TestPageServer&) = delete;
  TestPageServer& operator=(const TestPageServer&) = delete;

  quint16 Port() const { return port_; }
  QString Origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }
  QString Url(const QString& path) const { return Origin() + path; }

  // Handlers are asked in the order added, and the first to return a response wins. They run in
  // the server's thread, so whatever they share with the test needs its own guarding.
  void AddHandler(Handler handler) {
    QMutexLocker lock(&mutex_);
    handlers_.push_back(std::move(handler));
  }
  QList<Request> Requests() const {
    QMutexLocker lock(&mutex_);
    return requests_;
  }
  QStringList RequestedPaths() const {
    QStringList paths;
    for (const Request& r : Requests()) paths << r.Path;
    return paths;
  }

  // The fields of a query or form body, in order ("+" is a blank).
  static QList<QPair<QString, QString>> DecodeFields(const QByteArray& encoded) {
    QList<QPair<QString, QString>> fields;
    for (const QByteArray& part : encoded.split('&')) {
      if (part.isEmpty()) continue;
      const qsizetype eq = part.indexOf('=');
      // "+" becomes a blank before the percent codes are decoded, so "%2B" still gives a plus
      // sign. The cut is at the first "=": "a=1+2&b" gives a = "1 2" and b = "", and "a=b=c" gives
      // a = "b=c".
      auto decode = [](QByteArray t) { return QUrl::fromPercentEncoding(t.replace('+', ' ')); };
      fields.append({decode(eq < 0 ? part : part.left(eq)), decode(eq < 0 ? QByteArray() : part.mid(eq + 1))});
    }
    return fields;
  }

 private:
  void Serve(QTcpSocket* socket) {
    auto buffer = std::make_shared<QByteArray>();
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A request may arrive in pieces, so the buffer outlives each call and nothing is answered
    // until the headers and the whole body are in. With the header end at 100 and a length of 20,
    // that takes 124 bytes.
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
      *buffer += socket->readAll();
      const qsizetype headerEnd = buffer->indexOf("\r\n\r\n");
      if (headerEnd < 0) return;
      const QList<QByteArray> lines = buffer->left(headerEnd).split('\n');
      qsizetype length = 0;
      for (const QByteArray& line : lines)
        if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
      if (buffer->size() < headerEnd + 4 + length) return;
      const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
      Request request;
      request.Method = first.value(0);
      const QUrl target(QString::fromLatin1(first.value(1)));
      request.Path = target.path();
      // Kept encoded so that an "&" or "=" inside a value is not taken for a separator;
      // DecodeFields decodes each part after the split.
      request.Query = target.query(QUrl::FullyEncoded);
      request.Body = buffer->mid(headerEnd + 4, length);
      request.Fields = DecodeFields(request.Query.toLatin1());
      if (request.Method == "POST") request.Fields += DecodeFields(request.Body);
      // Emptied so that later data on this socket does not answer the same request again.
      buffer->clear();
      const int delay = QUrlQuery(target).queryItemValue(QStringLiteral("delay")).toInt();
      const Response response = Answer(request);
      // Only the sending waits; the request is already recorded and other connections go on being
      // served. The socket is the timer's context, so a client that leaves early cancels its
      // answer.
      QTimer::singleShot(std::max(0, delay), socket, [socket, response] { Send(socket, response); });
    });
  }

  Response Answer(const Request& request) {
    std::vector<Handler> handlers;
    {
      QMutexLocker lock(&mutex_);
      requests_ << request;
      // Copied so that the handlers run without the lock; one that calls Requests() or
      // AddHandler() would otherwise deadlock.
      handlers = handlers_;
    }
    for (const Handler& handler : handlers)
      if (std::optional<Response> answer = handler(request)) return *answer;
    if (request.Path == QLatin1String("/echo")) return Echo(request);
    const QString target = request.Value(QStringLiteral("to"));
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    if (request.Path == QLatin1String("/redirect") && !target.contains(control)) {
      Response moved;
      moved.Status = 302;
      moved.Location = target.toUtf8();
      return moved;
    }
    // Cleaning resolves inner steps, so "/a/../b.html" serves "/b.html"; a path that still holds
    // ".." is refused and ends as a 404, as does a folder.
    const QString relative = QDir::cleanPath(request.Path);
    const QFileInfo file(root_ + relative);
    if (relative.startsWith(QLatin1String("/")) && !relative.contains(QLatin1String("..")) && file.isFile()) {
      QFile f(file.filePath());
      f.open(QIODevice::ReadOnly);
      Response response;
      response.Body = f.readAll();
      const QString suffix = file.suffix().toLower();
      if (suffix == QLatin1String("css")) response.ContentType = "text/css";
      if (suffix == QLatin1String("js")) response.ContentType = "text/javascript";
      if (suffix == QLatin1String("txt")) response.ContentType = "text/plain";
      if (suffix == QLatin1String("png")) response.ContentType = "image/png";
      return response;
    }
    Response missing;
    missing.Status = 404;
    missing.Body = "<html><body><h1>Not found</h1></body></html>";
    return missing;
  }

  static Response Echo(const Request& request) {
    Response response;
    QString html = QStringLiteral("<html><head><title>Echo</title></head><body><table border=\"1\">"
                                  "<tr><td>Field</td><td>Value</td></tr>");
    // Names and values are escaped so that markup in them shows as text. A repeated field gets a
    // row for each occurrence.
    for (const auto& field : request.Fields)
      html += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(field.first.toHtmlEscaped(), field.second.toHtmlEscaped());
    response.Body = (html + QStringLiteral("</table></body></html>")).toUtf8();
    return response;
  }

  static void Send(QTcpSocket* socket, const Response& response) {
    if (!response.Raw.isEmpty()) {
      socket->write(response.Raw);
      socket->disconnectFromHost();
      return;
    }
    const QByteArray reason = response.Status == 200 ? "OK" : response.Status == 302 ? "Found" : "Not Found";
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.Status) + ' ' + reason + "\r\n";
    head += "Content-Type: " + response.ContentType + "\r\n";
    if (!response.Location.isEmpty()) head += "Location: " + response.Location + "\r\n";
    head += "Content-Length: " + QByteArray::number(response.Body.size()) + "\r\nConnection: close\r\n\r\n";
    socket->write(head + response.Body);
    // Closes once the written bytes have gone out, so the answer is not cut short.
    socket->disconnectFromHost();
  }

  QString root_;
  std::unique_ptr<QThread> thread_;
  // Written by the server's thread before the constructor returns and unchanged after, so it is
  // read without the lock.
  quint16 port_ = 0;
  mutable QMutex mutex_;
  std::vector<Handler> handlers_;
  QList<Request> requests_;
};
