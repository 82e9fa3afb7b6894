/*
 * Keeps named secrets in the desktop's secret service through libsecret. Read and Write must look
 * entries up by the same two attributes, the user folder and the name, so Folders::Set has to come
 * first. Both calls block until the service answers.
 */
#include "engine/platform/credentials.h"

#include <libsecret/secret.h>

#include <memory>

#include "engine/base/error.h"
#include "engine/platform/folders.h"

namespace vexa {
namespace {

const SecretSchema kSchema{
    "vexa.Credential",
    SECRET_SCHEMA_NONE,
    {{"folder", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

void ThrowIfFailed(GError* failure) {
  if (!failure) return;
  // Owns the GError while its message is read, and frees it as the exception leaves.
  const std::unique_ptr<GError, decltype(&g_error_free)> owned(failure, g_error_free);
  throw Error(failure->message);
}

}  // namespace

std::optional<std::string> Credentials::Read(const std::string& name) {
  GError* failure = nullptr;
  const std::unique_ptr<gchar, decltype(&secret_password_free)> secret(
      secret_password_lookup_sync(&kSchema, nullptr, &failure, "folder", Folders::User().c_str(), "name",
                                  name.c_str(), nullptr),
      secret_password_free);
  ThrowIfFailed(failure);
  // Null without an error means that no entry matched.
  if (!secret) return std::nullopt;
  return secret.get();
}

void Credentials::Write(const std::string& name, const std::string& secret) {
  GError* failure = nullptr;
  // An entry with the same attributes is replaced. The name doubles as the label that a keyring
  // program shows.
  const bool stored =
      secret_password_store_sync(&kSchema, SECRET_COLLECTION_DEFAULT, name.c_str(), secret.c_str(), nullptr,
                                 &failure, "folder", Folders::User().c_str(), "name", name.c_str(), nullptr);
  ThrowIfFailed(failure);
  if (!stored) throw Error("the credential store refused the entry");
}

}  // namespace vexa
