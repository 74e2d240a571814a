'''A Secret Service for the keychain tests: python-dbusmock template.

One collection, "login", behind the alias "default", with plain (unencrypted) sessions only.
Items keep their attributes and secret in memory. The test drives it on the interface
app.tarvik.test.SecretService of the service object:
  Lock()                 locks the collection and its items
  AnswerPrompts(s)       "unlock" (the prompt unlocks, or creates the keyring it asks for),
                         "dismiss" (the rider dismisses it) or "hold" (it waits for Answer)
  Answer(s)              answers the prompts that wait, and those still to come, as
                         AnswerPrompts names
  PromptCount() -> u     how many prompts were shown
  Forget()               a first-ever keyring: no collection, no items, nothing behind "default";
                         CreateCollection then asks for the new keyring's password with a prompt
  HasKeyring() -> b      whether the default collection exists
  Vanish()               the service's process ends just after answering, as a keyring that
                         crashes or is stopped while its prompt shows
'''

import os

import dbus

from dbusmock import mockobject
from gi.repository import GLib

BUS_NAME = 'org.freedesktop.secrets'
MAIN_OBJ = '/org/freedesktop/secrets'
MAIN_IFACE = 'org.freedesktop.Secret.Service'
SYSTEM_BUS = False

COLLECTION_IFACE = 'org.freedesktop.Secret.Collection'
ITEM_IFACE = 'org.freedesktop.Secret.Item'
SESSION_IFACE = 'org.freedesktop.Secret.Session'
PROMPT_IFACE = 'org.freedesktop.Secret.Prompt'
CONTROL_IFACE = 'app.tarvik.test.SecretService'
COLLECTION = '/org/freedesktop/secrets/collection/login'
ALIAS = '/org/freedesktop/secrets/aliases/default'


def exists():
    return mockobject.objects[MAIN_OBJ].has_keyring


def refuse_without_keyring():
    if not exists():
        raise dbus.exceptions.DBusException('no such collection',
                                            name='org.freedesktop.Secret.Error.NoSuchObject')


def is_locked():
    return bool(mockobject.objects[COLLECTION].Get(COLLECTION_IFACE, 'Locked'))


def refuse_when_locked():
    if is_locked():
        raise dbus.exceptions.DBusException('the collection is locked',
                                            name='org.freedesktop.Secret.Error.IsLocked')


def set_locked(service, locked):
    collection = mockobject.objects[COLLECTION]
    collection.UpdateProperties(COLLECTION_IFACE, {'Locked': dbus.Boolean(locked)})
    for path in service.items:
        mockobject.objects[path].UpdateProperties(ITEM_IFACE, {'Locked': dbus.Boolean(locked)})


def secret_of(path, session):
    item = mockobject.objects[path]
    return dbus.Struct((dbus.ObjectPath(session), dbus.ByteArray(b''), dbus.ByteArray(item.secret),
                        dbus.String(item.content_type)), signature='oayays')


def matches(item, attributes):
    held = item.Get(ITEM_IFACE, 'Attributes')
    return all(held.get(key) == value for key, value in attributes.items())


def open_session(self, algorithm, _input):
    if algorithm != 'plain':
        raise dbus.exceptions.DBusException('only plain sessions', name='org.freedesktop.DBus.Error.NotSupported')
    self.sessions += 1
    path = f'/org/freedesktop/secrets/session/{self.sessions}'
    self.AddObject(path, SESSION_IFACE, {}, [('Close', '', '', '')])
    return (dbus.String('', variant_level=1), dbus.ObjectPath(path))


def search_items(self, attributes):
    found = [dbus.ObjectPath(p) for p in self.items if matches(mockobject.objects[p], attributes)]
    if is_locked():
        return (dbus.Array([], signature='o'), dbus.Array(found, signature='o'))
    return (dbus.Array(found, signature='o'), dbus.Array([], signature='o'))


def add_prompt(service, on_accept, accepted_result, dismissed_result):
    '''A prompt that, once shown, is answered as the service's `answer` says (or held).'''
    service.prompts += 1
    path = f'/org/freedesktop/secrets/prompt/{service.prompts}'

    def answer(how):
        prompt = mockobject.objects[path]
        if how == 'unlock':
            on_accept()
            prompt.EmitSignal(PROMPT_IFACE, 'Completed', 'bv', [dbus.Boolean(False), accepted_result()])
        else:
            prompt.EmitSignal(PROMPT_IFACE, 'Completed', 'bv', [dbus.Boolean(True), dismissed_result])
        return False

    # The answer comes after the Prompt call has returned, as a real prompt's does.
    def shown(_prompt, _window):
        if service.answer == 'hold':
            service.held.append(answer)
        else:
            how = service.answer
            GLib.idle_add(lambda: answer(how))

    # Dismissed by the program (it gave up), a held prompt ends as one the rider dismissed.
    def dismissed(_prompt):
        if answer in service.held:
            service.held.remove(answer)
        GLib.idle_add(lambda: answer('dismiss'))

    service.AddObject(path, PROMPT_IFACE, {}, [('Prompt', 's', '', shown), ('Dismiss', '', '', dismissed)])
    return dbus.ObjectPath(path)


def answer_held(service, how):
    # Prompts shown later (the Prompt call may still be on its way) are answered so too.
    service.answer = str(how)
    held, service.held = service.held, []
    for answer in held:
        GLib.idle_add(lambda answer=answer: answer(str(how)))


def unlock(self, objects):
    if not is_locked():
        return (dbus.Array(objects, signature='o'), dbus.ObjectPath('/'))
    prompt = add_prompt(self, lambda: set_locked(self, False),
                        lambda: dbus.Array(objects, signature='o', variant_level=1),
                        dbus.Array([], signature='o', variant_level=1))
    return (dbus.Array([], signature='o'), prompt)


def forget(service):
    for path in list(service.items):
        service.RemoveObject(path)
    service.items = []
    service.has_keyring = False
    mockobject.objects[COLLECTION].UpdateProperties(
        COLLECTION_IFACE, {'Items': dbus.Array([], signature='o'), 'Locked': dbus.Boolean(False)})
    service.UpdateProperties(MAIN_IFACE, {'Collections': dbus.Array([], signature='o')})


def create_collection(self, _properties, alias):
    '''The new keyring's password is asked for with a prompt; it exists once that is answered.'''
    if exists():
        return (dbus.ObjectPath(COLLECTION), dbus.ObjectPath('/'))

    def create():
        self.has_keyring = True
        self.UpdateProperties(MAIN_IFACE, {'Collections': dbus.Array([dbus.ObjectPath(COLLECTION)], signature='o')})

    # Dismissed, it names no collection, as gnome-keyring does.
    prompt = add_prompt(self, create, lambda: dbus.ObjectPath(COLLECTION, variant_level=1),
                        dbus.ObjectPath('/', variant_level=1))
    return (dbus.ObjectPath('/'), prompt)


def lock(self, objects):
    set_locked(self, True)
    return (dbus.Array(objects, signature='o'), dbus.ObjectPath('/'))


def get_secrets(self, items, session):
    refuse_when_locked()
    return dbus.Dictionary({dbus.ObjectPath(p): secret_of(p, session) for p in items if p in self.items},
                           signature='o(oayays)')


def read_alias(_self, name):
    return dbus.ObjectPath(COLLECTION if name == 'default' and exists() else '/')


def create_item(service, properties, secret, replace):
    refuse_without_keyring()
    refuse_when_locked()
    attributes = dbus.Dictionary(properties.get(ITEM_IFACE + '.Attributes', {}), signature='ss')
    label = properties.get(ITEM_IFACE + '.Label', '')
    path = None
    if replace:
        for existing in service.items:
            if dict(mockobject.objects[existing].Get(ITEM_IFACE, 'Attributes')) == dict(attributes):
                path = existing
    if path is None:
        service.counter += 1
        path = f'{COLLECTION}/{service.counter}'
        service.AddObject(path, ITEM_IFACE,
                          {'Locked': dbus.Boolean(False), 'Attributes': attributes, 'Label': dbus.String(label),
                           'Created': dbus.UInt64(0), 'Modified': dbus.UInt64(0)},
                          [('GetSecret', 'o', '(oayays)', lambda item, session: (refuse_when_locked(), secret_of(item.path, session))[1]),
                           ('Delete', '', 'o', lambda item: delete_item(service, item.path))])
        service.items.append(path)
        mockobject.objects[COLLECTION].UpdateProperties(
            COLLECTION_IFACE, {'Items': dbus.Array(service.items, signature='o')})
    item = mockobject.objects[path]
    item.secret = bytes(secret[2])
    item.content_type = str(secret[3])
    return (dbus.ObjectPath(path), dbus.ObjectPath('/'))


def delete_item(service, path):
    refuse_when_locked()
    service.items.remove(path)
    service.RemoveObject(path)
    mockobject.objects[COLLECTION].UpdateProperties(
        COLLECTION_IFACE, {'Items': dbus.Array(service.items, signature='o')})
    return dbus.ObjectPath('/')


def load(mock, _parameters):
    mock.sessions = 0
    mock.prompts = 0
    mock.counter = 0
    mock.items = []
    mock.answer = 'unlock'
    mock.held = []
    mock.has_keyring = True
    mock.AddProperties(MAIN_IFACE, {'Collections': dbus.Array([dbus.ObjectPath(COLLECTION)], signature='o')})
    mock.AddMethods(MAIN_IFACE, [
        ('OpenSession', 'sv', 'vo', open_session),
        ('SearchItems', 'a{ss}', 'aoao', search_items),
        ('Unlock', 'ao', 'aoo', unlock),
        ('Lock', 'ao', 'aoo', lock),
        ('GetSecrets', 'aoo', 'a{o(oayays)}', get_secrets),
        ('ReadAlias', 's', 'o', read_alias),
        ('CreateCollection', 'a{sv}s', 'oo', create_collection),
    ])
    mock.AddMethods(CONTROL_IFACE, [
        ('Lock', '', '', lambda self: set_locked(self, True)),
        ('AnswerPrompts', 's', '', lambda self, answer: setattr(self, 'answer', str(answer))),
        ('PromptCount', '', 'u', lambda self: dbus.UInt32(self.prompts)),
        ('Answer', 's', '', lambda self, how: answer_held(self, how)),
        ('Forget', '', '', forget),
        ('HasKeyring', '', 'b', lambda self: dbus.Boolean(self.has_keyring)),
        ('Vanish', '', '', lambda self: GLib.timeout_add(100, lambda: os._exit(0))),
    ])
    service = mock
    methods = [('CreateItem', 'a{sv}(oayays)b', 'oo', lambda _c, p, s, r: create_item(service, p, s, r)),
               ('SearchItems', 'a{ss}', 'ao', lambda _c, a: search_items(service, a)[0] + search_items(service, a)[1]),
               ('Delete', '', 'o', lambda _c: dbus.ObjectPath('/'))]
    mock.AddObject(COLLECTION, COLLECTION_IFACE,
                   {'Items': dbus.Array([], signature='o'), 'Label': dbus.String('Login'),
                    'Locked': dbus.Boolean(False), 'Created': dbus.UInt64(0), 'Modified': dbus.UInt64(0)},
                   methods)
    # libsecret reaches the default collection through its alias path.
    mock.AddObject(ALIAS, COLLECTION_IFACE, {}, methods)
