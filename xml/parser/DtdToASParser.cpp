/*
 * Reads DTD subsets into an abstract-schema model by sending the inherited parser's events through
 * a well-formedness test and then a builder. Each public method wraps one inherited parse call in
 * a lambda for into(), which sets the target model, runs the call and turns a false result into an
 * exception. Both handlers last as long as the parser, so what one parse leaves in the builder can
 * serve the next.
 */
#include "xml/parser/DtdToASParser.h"

#include "xml/dom/DomExceptions.h"

namespace xml {

TDtdToASParser::TDtdToASParser(TDomBaseComponent* owner)
    : TXmlCustomDtdParser(owner),
      wellFormedness_(std::make_unique<TXmlWFTestDTDHandler>()),
      builder_(std::make_unique<TXmlASBuilder>()) {
  // The test stands before the builder, so events reach it first. The links are plain pointers to
  // handlers this object owns.
  Reader()->SetNextHandler(wellFormedness_.get());
  wellFormedness_->SetNextHandler(builder_.get());
}

template <class Parse>
void TDtdToASParser::into(TdomASModel* model, bool clearParameterEntities, Parse parse) {
  // The builder is shared by all the parse methods, so without this it would still fill the model
  // of the previous call.
  builder_->SetASModel(model);
  // Passing false after an internal subset lets the external subset read next use the parameter
  // entities declared there.
  if (clearParameterEntities) builder_->clearParameterEntities();
  bool ok = false;
  try {
    ok = parse();
  } catch (...) {
    // A parse broken off midway must not leave its half-finished state in the test handler for the
    // next one. The exception goes on unchanged, and the model is not rolled back here.
    wellFormedness_->Reset();
    throw;
  }
  // A parse may also fail by returning false; callers get an exception for that too, so the public
  // methods need no status result.
  if (!ok) {
    wellFormedness_->Reset();
    throw EParserException(u"Parser error.");
  }
}

void TDtdToASParser::ParseStreamAsExtSubset(ByteSource* stream, const std::u16string& publicId,
                                            const std::u16string& systemId, TdomASModel* model, bool clear) {
  into(model, clear, [&] { return ParseStreamToExtSubset(stream, publicId, systemId); });
}

void TDtdToASParser::ParseStringAsExtSubset(const std::string& text, const std::u16string& publicId,
                                            const std::u16string& systemId, TdomASModel* model, bool clear) {
  into(model, clear, [&] { return ParseStringToExtSubset(text, publicId, systemId); });
}

void TDtdToASParser::ParseWideStringAsExtSubset(const std::u16string& text, const std::u16string& publicId,
                                                const std::u16string& systemId, TdomASModel* model, bool clear) {
  into(model, clear, [&] { return ParseWideStringToExtSubset(text, publicId, systemId); });
}

void TDtdToASParser::ParseSourceCodeAsExtSubset(const TXmlSourceCode* sourceCode, const std::u16string& publicId,
                                                const std::u16string& systemId, TdomASModel* model, bool clear) {
  into(model, clear, [&] { return ParseSourceCodeToExtSubset(sourceCode, publicId, systemId); });
}

void TDtdToASParser::ParseStreamAsIntSubset(ByteSource* stream, const std::u16string& publicId,
                                            const std::u16string& systemId, TdomASModel* model, bool resolve,
                                            bool clear) {
  into(model, clear, [&] { return ParseStreamToIntSubset(stream, publicId, systemId, resolve); });
}

void TDtdToASParser::ParseStringAsIntSubset(const std::string& text, const std::u16string& publicId,
                                            const std::u16string& systemId, TdomASModel* model, bool resolve,
                                            bool clear) {
  into(model, clear, [&] { return ParseStringToIntSubset(text, publicId, systemId, resolve); });
}

void TDtdToASParser::ParseWideStringAsIntSubset(const std::u16string& text, const std::u16string& publicId,
                                                const std::u16string& systemId, TdomASModel* model, bool resolve,
                                                bool clear, const TTextStart& start) {
  // Passes on where the text starts, so that positions can be counted within the document around
  // it.
  into(model, clear, [&] { return ParseWideStringToIntSubset(text, publicId, systemId, resolve, start); });
}

void TDtdToASParser::ParseSourceCodeAsIntSubset(const TXmlSourceCode* sourceCode, const std::u16string& publicId,
                                                const std::u16string& systemId, TdomASModel* model, bool resolve,
                                                bool clear) {
  into(model, clear, [&] { return ParseSourceCodeToIntSubset(sourceCode, publicId, systemId, resolve); });
}

}  // namespace xml
