/*
 * Describes sign-in, session, ride upload and export as pure virtual coroutines, so the calling
 * code depends on no concrete client. A sign-in yields a `VelmoraSession`, directly or inside a
 * poll result, and the caller passes it to the later calls that act for the rider. The interface
 * itself has no place to keep one.
 */
#pragma once

#include "account/VelmoraAccessRequest.h"
#include "account/VelmoraActivity.h"
#include "account/VelmoraActivityPage.h"
#include "account/VelmoraActivityStatus.h"
#include "account/VelmoraPhoneSignIn.h"
#include "account/VelmoraSession.h"
#include "account/VelmoraSignIn.h"
#include "account/VelmoraStravaExport.h"
#include "account/VelmoraUploadReceipt.h"
#include "account/client/VelmoraRideMetadata.h"
#include "foundation/Uuid.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace tarvik {

// The backend operations the account model uses; VelmoraClient is the implementation. Every one
// can fail with VelmoraSyncError, VelmoraTransportError or a decoding JsonError.
class VelmoraServing {
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~VelmoraServing() = default;

    // The verifier must belong to the challenge sent when the sign-in was started; with another
    // one the code is refused.
    virtual QCoro::Task<VelmoraSession> exchange(std::string code, std::string verifier) = 0;
    // Takes the challenge only. The verifier stays with the caller until `exchange`.
    virtual QCoro::Task<> requestSignInLink(std::string email, std::string state, std::string challenge) = 0;
    virtual QCoro::Task<VelmoraSignIn::PollResult> pollSignInLink(std::string id, std::string verifier) = 0;
    virtual QCoro::Task<VelmoraPhoneSignIn> startPhoneSignIn(std::string device) = 0;
    // The value returned by `startPhoneSignIn` carries its own verifier, so none is passed
    // separately.
    virtual QCoro::Task<VelmoraSignIn::PollResult> pollPhoneSignIn(VelmoraPhoneSignIn signIn) = 0;
    virtual QCoro::Task<VelmoraSession> reviewSignIn(std::string email, std::string code) = 0;
    virtual QCoro::Task<VelmoraSession> validateSession(VelmoraSession session) = 0;
    virtual QCoro::Task<VelmoraAccessRequest> requestAccess(VelmoraSession session) = 0;
    virtual QCoro::Task<> requestAccountDeletion(VelmoraSession session) = 0;
    virtual QCoro::Task<> signOut(VelmoraSession session) = 0;
    virtual QCoro::Task<VelmoraUploadReceipt> begin(Uuid clientID, std::string filename, VelmoraSession session) = 0;
    virtual QCoro::Task<VelmoraActivityStatus> activity(std::string id, VelmoraSession session) = 0;
    virtual QCoro::Task<> makePrivate(std::string id, VelmoraRideMetadata metadata, VelmoraSession session) = 0;
    // Takes no session: the target address is all it is given besides the file.
    virtual QCoro::Task<> put(QByteArray file, std::string url) = 0;
    virtual QCoro::Task<> complete(std::string id, VelmoraSession session) = 0;
    virtual QCoro::Task<VelmoraStravaExport> stravaExport(std::string id, VelmoraSession session) = 0;
    virtual QCoro::Task<VelmoraStravaExport> requestStravaExport(std::string id, VelmoraSession session) = 0;
    virtual QCoro::Task<VelmoraActivityPage> activities(std::optional<std::string> cursor, VelmoraSession session) = 0;
    virtual QCoro::Task<VelmoraActivity> activityDetail(std::string id, VelmoraSession session) = 0;
};

} // namespace tarvik
