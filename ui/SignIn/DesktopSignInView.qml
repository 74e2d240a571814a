import QtQuick
import QtQuick.Controls
import Tarvik.Design
import Tarvik.SignIn

// The desktop sign-in page: the full-window, always-dark screen with one card of ways in
// (Apple or Google in the browser, an e-mailed link, a review code when the backend asks for
// one, the phone's QR code) and, on wide windows, a stage with the flare, the live course and
// the logo. It never closes itself: its host takes it away once the session is signed in.
Rectangle {
    id: page

    // The account session signed in by this page (VelmoraRideSync).
    required property QtObject sync
    // The host gives a close action: "Not now" shows and the invite gate never does.
    property bool closable: false
    // The host lays something opaque over the page: the live course stops drawing.
    property bool covered: false
    // How far down the card's column starts at least: a host with a button in the page's top
    // corner keeps the card clear of it.
    property real topClearance: 32
    // Other riders are on this computer: a browser sign-in opens in a private window, away from
    // the cookies of theirs.
    property bool privateSession: false
    signal closeRequested()

    readonly property signInStage stage: logic.stage(width, height)
    readonly property bool wide: stage.wide
    readonly property bool showsGate: !closable && logic.waitsForInvite

    objectName: "desktopSignInView"
    color: "black"

    DesktopSignInLogic {
        id: logic
        objectName: "desktopSignInLogic"
        sync: page.sync
        privateSession: page.privateSession
        onReviewFormShown: {
            reviewField.text = ""
            reviewField.input.forceActiveFocus()
        }
    }

    Row {
        anchors.fill: parent

        // The stage: flare, live course, logo.
        Item {
            objectName: "signInStage"
            visible: page.wide
            width: page.wide ? page.stage.width : 0
            height: page.height
            clip: true
            AuthFlare {
                objectName: "signInFlare"
                dark: true
                x: page.wide ? page.stage.flare.x : 0
                y: page.wide ? page.stage.flare.y : 0
                width: page.wide ? page.stage.flare.width : 0
                height: page.wide ? page.stage.flare.height : 0
            }
            DesktopLiveCourse {
                covered: page.covered
                width: parent.width
                height: parent.height * 0.76
                x: 0
                y: parent.height * 0.56 - height / 2
            }
            TarvikLockup {
                objectName: "stageLogo"
                markHeight: 38
                ink: DarkDesk.paletteInk
                accent: DarkDesk.brand
                x: (page.wide ? page.stage.logoX : 0) - width / 2
                y: 84 - height / 2
                Accessible.role: Accessible.Heading
            }
        }

        Flickable {
            id: sideScroll
            width: page.wide ? 580 : page.width
            height: page.height
            contentWidth: width
            contentHeight: Math.max(height, side.implicitHeight + page.topClearance + 32)
            boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
            clip: true

            Column {
                id: side
                width: 388
                x: (sideScroll.width - width) / 2
                y: Math.max(page.topClearance, (sideScroll.contentHeight - implicitHeight) / 2)
                spacing: 16

                TarvikLockup {
                    objectName: "sideLogo"
                    visible: !page.wide
                    anchors.horizontalCenter: parent.horizontalCenter
                    markHeight: 38
                    ink: DarkDesk.paletteInk
                    accent: DarkDesk.brand
                    Accessible.role: Accessible.Heading
                }
                Item { visible: !page.wide; width: 1; height: 16 - side.spacing }

                // The card.
                Item {
                    id: card
                    objectName: "signInCard"
                    width: parent.width
                    height: cardContent.implicitHeight + 26 + 24
                    // Black at 45 % over the thin dark material.
                    Rectangle {
                        anchors.fill: parent
                        radius: 30
                        color: KitColors.material(true)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 30
                        color: Qt.rgba(0, 0, 0, 0.45)
                        border.width: 1
                        border.color: DarkDesk.line2
                    }
                    Column {
                        id: cardContent
                        x: 24
                        y: 26
                        width: parent.width - 48

                        DeskLoader {
                            width: parent.width
                            active: page.showsGate
                            visible: active
                            sourceComponent: SignInInviteGate { logic: logic }
                        }

                        Column {
                            objectName: "signInChoices"
                            visible: !page.showsGate
                            width: parent.width
                            spacing: 12

                            Text {
                                objectName: "signInHeading"
                                width: parent.width
                                text: logic.heading
                                textFormat: Text.PlainText
                                color: DarkDesk.ink
                                font: VelmoraFont.face(VelmoraFont.name(Font.Bold, false), 24)
                                Accessible.role: Accessible.Heading
                                bottomPadding: 6
                            }
                            Text {
                                objectName: "signInError"
                                visible: logic.error !== ""
                                width: parent.width
                                text: logic.error
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: DarkDesk.danger
                                font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 15)
                                Accessible.name: "Error: " + text
                            }
                            Column {
                                objectName: "providers"
                                width: parent.width
                                spacing: 10
                                enabled: !logic.connecting
                                ProviderButton {
                                    objectName: "appleButton"
                                    width: parent.width
                                    fill: BrandPalette.color("appleBackground", true)
                                    ink: BrandPalette.color("appleForeground", true)
                                    mark: "apple"
                                    title: logic.providerLabel("apple", "Continue with Apple")
                                    onClicked: logic.social("apple")
                                }
                                ProviderButton {
                                    objectName: "googleButton"
                                    width: parent.width
                                    fill: BrandPalette.color("googleBackground", true)
                                    ink: BrandPalette.color("googleForeground", true)
                                    border: BrandPalette.color("googleBorder", true)
                                    mark: "google"
                                    title: logic.providerLabel("google", "Continue with Google")
                                    onClicked: logic.social("google")
                                }
                            }
                            SignInButton {
                                objectName: "cancelSignIn"
                                visible: logic.cancelShown
                                width: parent.width
                                height: 40
                                kind: "ghost"
                                outlineRadius: 12
                                title: "Cancel"
                                titleSize: 15
                                titleWeight: Font.Medium
                                titleColor: DarkDesk.ink2
                                onClicked: logic.cancel()
                            }
                            SignInOr { width: parent.width }

                            // The e-mail form: review code, link sent, or the address.
                            Column {
                                objectName: "emailForm"
                                width: parent.width
                                spacing: 12
                                enabled: !logic.connecting

                                Column {
                                    visible: logic.form !== "email"
                                    width: parent.width
                                    spacing: 4
                                    Text {
                                        objectName: "formTitle"
                                        text: logic.form === "review" ? "Review sign-in" : "Check your email"
                                        textFormat: Text.PlainText
                                        color: DarkDesk.ink
                                        font: VelmoraFont.face(VelmoraFont.name(Font.DemiBold, false), 17)
                                    }
                                    Text {
                                        objectName: "formDetail"
                                        width: parent.width
                                        wrapMode: Text.Wrap
                                        text: logic.form === "review"
                                              ? "Paste the review code from the review notes to sign in as " + logic.reviewEmail + "."
                                              : "Open the link we sent to " + logic.linkEmail + " on this computer."
                                        textFormat: Text.PlainText
                                        color: DarkDesk.ink2
                                        font: VelmoraFont.face(VelmoraFont.name(Font.Normal, false), 15)
                                    }
                                }
                                SignInField {
                                    id: reviewField
                                    objectName: "reviewCodeField"
                                    visible: logic.form === "review"
                                    width: parent.width
                                    secret: true
                                    placeholder: "Review code"
                                    onAccepted: logic.signInWithReviewCode(text)
                                }
                                SignInButton {
                                    objectName: "reviewSignInButton"
                                    visible: logic.form === "review"
                                    width: parent.width
                                    kind: "glass"
                                    iconName: "key"
                                    title: logic.providerLabel("review", "Sign in")
                                    enabled: logic.codeAcceptable(reviewField.text)
                                    onClicked: logic.signInWithReviewCode(reviewField.text)
                                }
                                SignInField {
                                    id: emailField
                                    objectName: "emailField"
                                    visible: logic.form === "email"
                                    width: parent.width
                                    placeholder: "Email"
                                    onAccepted: logic.sendLink(text)
                                }
                                SignInButton {
                                    objectName: "sendLinkButton"
                                    visible: logic.form === "email"
                                    width: parent.width
                                    kind: "glass"
                                    symbol: "envelope"
                                    title: logic.providerLabel("email", "Email me a sign-in link")
                                    enabled: logic.emailAcceptable(emailField.text)
                                    onClicked: logic.sendLink(emailField.text)
                                }
                                SignInButton {
                                    objectName: "differentEmail"
                                    visible: logic.form !== "email"
                                    width: parent.width
                                    height: 40
                                    kind: "ghost"
                                    outlineRadius: 12
                                    title: "Use a different email"
                                    titleSize: 15
                                    titleWeight: Font.Medium
                                    titleColor: DarkDesk.ink2
                                    onClicked: {
                                        if (logic.form === "review") {
                                            logic.leaveReview()
                                            emailField.input.forceActiveFocus()
                                        } else {
                                            logic.cancelLink()
                                        }
                                    }
                                }
                            }
                            SignInOr { width: parent.width }
                            DesktopPhoneSignIn {
                                width: parent.width
                                sync: page.sync
                            }
                        }
                    }
                }

                DeskPressable {
                    id: privacyLinkControl
                    objectName: "privacyLink"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Privacy Policy"
                    Accessible.role: Accessible.Link
                    controllerTarget: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: logic.openPrivacyPolicy()
                    contentItem: Text {
                        text: privacyLinkControl.text
                        textFormat: Text.PlainText
                        color: DarkDesk.ink2
                        font: VelmoraFont.face(VelmoraFont.name(Font.Medium, false), 13)
                    }
                }
            }
        }
    }

    SignInButton {
        objectName: "notNow"
        visible: page.closable
        x: 24
        y: 44
        height: 38
        kind: "ghost"
        outlineRadius: 19
        iconName: "close"
        title: "Not now"
        titleSize: 15
        onClicked: page.closeRequested()
    }
    Shortcut {
        sequence: "Escape"
        enabled: page.closable
        onActivated: page.closeRequested()
    }
}
