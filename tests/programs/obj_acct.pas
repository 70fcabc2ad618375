unit Obj_Acct;
{ Accounts for the bank program: a base account and two kinds of
  account that override how interest and fees are applied. }
interface

const
  MaxName = 16;
  Overdraft = -500.0;

type
  TName = String[MaxName];
  TKind = (akPlain, akSavings, akChecking);

  PAccount = ^TAccount;
  TAccount = object
    number: Integer;
    owner: TName;
    balance: Real;
    ops: Integer;
    constructor Init(aNumber: Integer; const anOwner: TName; opening: Real);
    destructor Done; virtual;
    function Kind: TKind; virtual;
    function KindName: String;
    function CanWithdraw(amount: Real): Boolean; virtual;
    function Withdraw(amount: Real): Boolean;
    procedure Deposit(amount: Real);
    procedure MonthEnd; virtual;
    procedure Show;
  end;

  PSavings = ^TSavings;
  TSavings = object(TAccount)
    rate: Real;
    constructor Init(aNumber: Integer; const anOwner: TName; opening, aRate: Real);
    function Kind: TKind; virtual;
    function CanWithdraw(amount: Real): Boolean; virtual;
    procedure MonthEnd; virtual;
  end;

  PChecking = ^TChecking;
  TChecking = object(TAccount)
    fee: Real;
    constructor Init(aNumber: Integer; const anOwner: TName; opening, aFee: Real);
    function Kind: TKind; virtual;
    function CanWithdraw(amount: Real): Boolean; virtual;
    procedure MonthEnd; virtual;
  end;

var
  OpenAccounts: Integer;
  NextNumber: Integer;

function NewNumber: Integer;

implementation

const
  KindNames: array[TKind] of String[8] = ('plain', 'savings', 'checking');

function NewNumber: Integer;
begin
  NewNumber := NextNumber;
  Inc(NextNumber, 7);
end;

constructor TAccount.Init(aNumber: Integer; const anOwner: TName; opening: Real);
begin
  number := aNumber;
  owner := anOwner;
  balance := opening;
  ops := 0;
  Inc(OpenAccounts);
end;

destructor TAccount.Done;
begin
  Dec(OpenAccounts);
end;

function TAccount.Kind: TKind;
begin
  Kind := akPlain;
end;

function TAccount.KindName: String;
begin
  KindName := KindNames[Kind];
end;

function TAccount.CanWithdraw(amount: Real): Boolean;
begin
  CanWithdraw := (amount > 0) and (amount <= balance);
end;

function TAccount.Withdraw(amount: Real): Boolean;
begin
  if CanWithdraw(amount) then
  begin
    balance := balance - amount;
    Inc(ops);
    Withdraw := True;
  end
  else
    Withdraw := False;
end;

procedure TAccount.Deposit(amount: Real);
begin
  balance := balance + amount;
  Inc(ops);
end;

procedure TAccount.MonthEnd;
begin
  ops := 0;
end;

procedure TAccount.Show;
begin
  writeln(number:4, ' ', owner, ' (', KindName, ')', ' ', balance:10:2, ' ops=', ops);
end;

constructor TSavings.Init(aNumber: Integer; const anOwner: TName; opening, aRate: Real);
begin
  inherited Init(aNumber, anOwner, opening);
  rate := aRate;
end;

function TSavings.Kind: TKind;
begin
  Kind := akSavings;
end;

function TSavings.CanWithdraw(amount: Real): Boolean;
begin
  CanWithdraw := inherited CanWithdraw(amount) and (ops < 3);
end;

procedure TSavings.MonthEnd;
begin
  balance := balance + balance * rate / 12;
  inherited MonthEnd;
end;

constructor TChecking.Init(aNumber: Integer; const anOwner: TName; opening, aFee: Real);
begin
  inherited Init(aNumber, anOwner, opening);
  fee := aFee;
end;

function TChecking.Kind: TKind;
begin
  Kind := akChecking;
end;

function TChecking.CanWithdraw(amount: Real): Boolean;
begin
  CanWithdraw := (amount > 0) and (balance - amount >= Overdraft);
end;

procedure TChecking.MonthEnd;
begin
  balance := balance - fee * ops;
  if balance < 0 then balance := balance * 1.01;
  inherited MonthEnd;
end;

begin
  OpenAccounts := 0;
  NextNumber := 100;
  writeln('accounts unit ready');
end.
